/*
 * Holds waiting transfers in order and counts the running ones, in total and by host, to decide
 * which starts next. Each transfer that NextToStart returns must be matched by one Ended call, or
 * its slot stays taken. Nothing is locked here, so callers must keep calls from overlapping.
 */
#include "engine/http/TransferQueue.h"

#include <algorithm>

#include "engine/http/Transfer.h"

namespace engine::http {

TransferQueue::TransferQueue(int total, int perHost) : total_(total), perHost_(perHost) {}

void TransferQueue::SetLimits(int total, int perHost) {
    // Lowering a limit stops no running transfer; new ones wait until the counts fall below it.
    if (total > 0) total_ = total;
    if (perHost > 0) perHost_ = perHost;
}

void TransferQueue::Push(std::shared_ptr<Transfer> transfer) { waiting_.push_back(std::move(transfer)); }

bool TransferQueue::Remove(const Transfer* transfer) {
    const auto found = std::find_if(waiting_.begin(), waiting_.end(), [&](const auto& queued) { return queued.get() == transfer; });
    if (found == waiting_.end()) return false;
    waiting_.erase(found);
    return true;
}

bool TransferQueue::Fits(const Transfer& transfer) const {
    const auto found = runningPerHost_.find(transfer.host);
    return found == runningPerHost_.end() || found->second < perHost_;
}

std::shared_ptr<Transfer> TransferQueue::NextToStart() {
    if (running_ >= total_) return nullptr;
    // With perHost 2 and two transfers to a running, a queue of a, b starts b and leaves a first
    // in line.
    const auto found = std::find_if(waiting_.begin(), waiting_.end(), [&](const auto& queued) { return Fits(*queued); });
    if (found == waiting_.end()) return nullptr;
    std::shared_ptr<Transfer> next = std::move(*found);
    waiting_.erase(found);
    running_ += 1;
    runningPerHost_[next->host] += 1;
    return next;
}

void TransferQueue::Ended(const Transfer& transfer) {
    running_ -= 1;
    const auto found = runningPerHost_.find(transfer.host);
    // Hosts with nothing running are erased, so the map does not grow with every host ever used.
    if (found != runningPerHost_.end() && --found->second <= 0) runningPerHost_.erase(found);
}

void TransferQueue::Clear() {
    waiting_.clear();
    runningPerHost_.clear();
    running_ = 0;
}

}  // namespace engine::http

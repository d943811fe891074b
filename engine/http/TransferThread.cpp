/*
 * Drives all transfers through one curl multi handle on a single thread. Callers queue transfers
 * and post cancel or resume commands under mutex_, then wake the loop. Each round applies the
 * commands, starts what fits the limits, lets curl work, collects the ended transfers and signals
 * whoever waits for activity. The loop works on active_ and the curl handles without the lock, so
 * other threads reach a running transfer through commands.
 */
#include "engine/http/TransferThread.h"

#include <algorithm>
#include <chrono>

#include "engine/http/Transfer.h"

namespace engine::http {

namespace {

// The longest the thread sleeps with nothing to do; curl's own timers and every command wake it
// earlier.
constexpr int kIdlePollMs = 1000;

}  // namespace

TransferThread::TransferThread() : queue_(DefaultMaxTransfers, DefaultMaxTransfersPerHost) {}

TransferThread::~TransferThread() {
    // The thread must have ended and let go of its handles before the multi handle is freed.
    Stop();
    if (multi_) curl_multi_cleanup(multi_);
}

void TransferThread::Submit(std::shared_ptr<Transfer> transfer) {
    // Set before the push, because the thread may start the transfer as soon as it is queued.
    transfer->activity = &arrived_;
    const std::lock_guard lock(mutex_);
    queue_.Push(std::move(transfer));
    startDue_ = true;
    if (running_) return WakeLocked();
    // Made at the first submit and kept across Stop, so a later submit starts a new thread on the
    // same handle.
    if (!multi_) multi_ = curl_multi_init();
    running_ = true;
    thread_ = std::thread([this] { Run(); });
}

void TransferThread::WakeLocked() {
    // Call with mutex_ held. One wake-up covers everything posted until ApplyCommands clears the
    // flag, and curl remembers a wake-up that comes before the poll.
    if (woken_) return;
    woken_ = true;
    curl_multi_wakeup(multi_);
}

void TransferThread::Cancel(std::shared_ptr<Transfer> transfer) {
    {
        const std::lock_guard lock(mutex_);
        // A transfer still waiting just leaves the queue and is never marked done. The lock ends
        // with this block because Post takes it again.
        if (queue_.Remove(transfer.get()) || !running_) return;
    }
    Post(Kind::Cancel, std::move(transfer));
}

void TransferThread::Resume(std::shared_ptr<Transfer> transfer) {
    if (running_) Post(Kind::Resume, std::move(transfer));
}

void TransferThread::Post(Kind kind, std::shared_ptr<Transfer> transfer) {
    const std::lock_guard lock(mutex_);
    commands_.push_back({kind, std::move(transfer)});
    WakeLocked();
}

void TransferThread::SetLimits(int total, int perHost) {
    const std::lock_guard lock(mutex_);
    queue_.SetLimits(total, perHost);
    // Raised limits may let waiting transfers start at once.
    startDue_ = true;
    if (running_) WakeLocked();
}

int TransferThread::MaxTransfers() const {
    const std::lock_guard lock(mutex_);
    return queue_.Total();
}

int TransferThread::MaxTransfersPerHost() const {
    const std::lock_guard lock(mutex_);
    return queue_.PerHost();
}

std::uint64_t TransferThread::Activity() const {
    const std::lock_guard lock(mutex_);
    return activity_;
}

void TransferThread::WaitForActivity(std::uint64_t seen, int milliseconds) {
    std::unique_lock lock(mutex_);
    // Read Activity before looking at the transfers and pass it as seen: if it was 5 and something
    // arrived since, the counter is 6 and this returns without waiting.
    activitySignal_.wait_for(lock, std::chrono::milliseconds(milliseconds), [&] { return activity_ != seen; });
}

void TransferThread::Stop() {
    if (!running_) return;
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
        curl_multi_wakeup(multi_);
    }
    // Joined without the lock, which the loop needs in order to see stopping_.
    thread_.join();
    const std::lock_guard lock(mutex_);
    running_ = false;
    stopping_ = false;
    woken_ = false;
    commands_.clear();
    // Transfers still queued or running are let go without MarkDone, so their inboxes never show
    // an end.
    queue_.Clear();
}

void TransferThread::Run() {
    while (ApplyCommands()) {
        StartQueued();
        int stillRunning = 0;
        curl_multi_perform(multi_, &stillRunning);
        CollectEnded();
        // One signal per round, however many callbacks curl made in it.
        if (arrived_) Signal();
        // An end frees a slot: the next in the queue starts before the thread sleeps.
        if (!StartDue()) curl_multi_poll(multi_, nullptr, 0, kIdlePollMs, nullptr);
    }
    DropAll();
}

bool TransferThread::ApplyCommands() {
    {
        const std::lock_guard lock(mutex_);
        if (stopping_) return false;
        woken_ = false;
        // Commands are carried out after the lock is released, since Drop takes the same mutex.
        applying_.swap(commands_);
    }
    for (Command& command : applying_) {
        const auto found = std::find(active_.begin(), active_.end(), command.transfer);
        // The transfer may have ended between the post and this round; the command then has
        // nothing left to act on.
        if (found == active_.end()) continue;
        if (command.kind == Kind::Cancel) {
            Drop(command.transfer);
        } else if (command.transfer->ClearPaused()) {
            // The flag is cleared before this call because curl may deliver the kept bytes inside
            // it, and the body callback may pause again.
            curl_easy_pause(command.transfer->easy, CURLPAUSE_CONT);
        }
    }
    applying_.clear();
    return true;
}

void TransferThread::StartQueued() {
    std::vector<std::shared_ptr<Transfer>> starting;
    {
        const std::lock_guard lock(mutex_);
        if (!startDue_) return;
        startDue_ = false;
        while (auto next = queue_.NextToStart()) starting.push_back(std::move(next));
    }
    for (auto& transfer : starting) {
        if (curl_multi_add_handle(multi_, transfer->easy) != CURLM_OK) {
            // curl never took the handle, so no end message will come: the failure is recorded
            // here and the slot given back. Setting startDue_ keeps the loop from sleeping before
            // the next one is tried.
            transfer->MarkDone(CURLE_FAILED_INIT);
            arrived_ = true;
            const std::lock_guard lock(mutex_);
            queue_.Ended(*transfer);
            startDue_ = true;
            continue;
        }
        transfer->MarkStarted();
        active_.push_back(std::move(transfer));
    }
}

bool TransferThread::StartDue() const {
    const std::lock_guard lock(mutex_);
    return startDue_;
}

void TransferThread::CollectEnded() {
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(multi_, &queued)) {
        if (message->msg != CURLMSG_DONE) continue;
        const auto found = std::find_if(active_.begin(), active_.end(),
                                        [&](const auto& transfer) { return transfer->easy == message->easy_handle; });
        if (found == active_.end()) continue;
        // A copy, because Drop erases the entry that found points to.
        const std::shared_ptr<Transfer> transfer = *found;
        // The result is read before Drop, as removing the handle makes the message invalid.
        transfer->MarkDone(message->data.result);
        arrived_ = true;
        Drop(transfer);
    }
}

// Out of the multi handle and off the active list; its slot goes to the next in the queue.
void TransferThread::Drop(const std::shared_ptr<Transfer>& transfer) {
    curl_multi_remove_handle(multi_, transfer->easy);
    std::erase(active_, transfer);
    const std::lock_guard lock(mutex_);
    queue_.Ended(*transfer);
    startDue_ = true;
}

void TransferThread::DropAll() {
    // Slots are not given back one by one; Stop resets the queue's counts after the join.
    for (const auto& transfer : active_) curl_multi_remove_handle(multi_, transfer->easy);
    active_.clear();
}

void TransferThread::Signal() {
    arrived_ = false;
    {
        const std::lock_guard lock(mutex_);
        // Raised under the mutex, so a waiter cannot miss it between checking the counter and
        // going to sleep.
        activity_ += 1;
    }
    activitySignal_.notify_all();
}

}  // namespace engine::http

#pragma once
#include <deque>
#include <unordered_map>
#include <memory>
#include <string>

namespace engine::http {

struct Transfer;

// The transfers waiting for a connection slot, in the order they were sent, and the counts that
// decide which may start: at most `total` running at once, and at most `perHost` to one host.
// A transfer whose host is full waits without holding back those to other hosts.
class TransferQueue {
public:
    TransferQueue(int total, int perHost);

    // Values below 1 keep the previous limit.
    void SetLimits(int total, int perHost);
    int Total() const { return total_; }
    int PerHost() const { return perHost_; }

    void Push(std::shared_ptr<Transfer> transfer);
    // Takes a transfer out of the queue; false when it was not waiting.
    bool Remove(const Transfer* transfer);
    // The first waiting transfer that fits the limits, counted as running from now on; null when
    // none fits.
    std::shared_ptr<Transfer> NextToStart();
    // A running transfer ended: its slot is free.
    void Ended(const Transfer& transfer);
    bool Empty() const { return waiting_.empty(); }
    void Clear();

private:
    bool Fits(const Transfer& transfer) const;

    int total_, perHost_;
    int running_ = 0;
    std::unordered_map<std::string, int> runningPerHost_;
    std::deque<std::shared_ptr<Transfer>> waiting_;
};

}  // namespace engine::http

#pragma once
#include <curl/curl.h>

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/http/TransferQueue.h"

namespace engine::http {

struct Transfer;

// The thread that moves every transfer forward between frames, inside one libcurl multi handle
// that only it touches. The main thread hands it work through a command list and reads what
// arrived from each transfer's inbox; nothing here calls back into the client. The thread starts
// with the first transfer and stops at Stop (shutdown) or at process exit.
class TransferThread {
public:
    // As many as the command-line tool runs in parallel; six to one host, as browsers keep, so a
    // burst of requests does not overflow a server's listen queue (a dropped connection attempt
    // is only retried after a second).
    static constexpr int DefaultMaxTransfers = 50;
    static constexpr int DefaultMaxTransfersPerHost = 6;

    TransferThread();
    ~TransferThread();
    TransferThread(const TransferThread&) = delete;
    TransferThread& operator=(const TransferThread&) = delete;

    // Queued in order; started once the limits leave a slot.
    void Submit(std::shared_ptr<Transfer> transfer);
    // Takes the transfer out of the queue or the multi handle; curl calls it no more afterwards.
    void Cancel(std::shared_ptr<Transfer> transfer);
    // A transfer that paused for want of room goes on.
    void Resume(std::shared_ptr<Transfer> transfer);
    // Values below 1 keep the previous limit.
    void SetLimits(int total, int perHost);
    int MaxTransfers() const;
    int MaxTransfersPerHost() const;

    // Counts what arrived: a pump reads it, and a wait returns as soon as it differs.
    std::uint64_t Activity() const;
    void WaitForActivity(std::uint64_t seen, int milliseconds);

    // Ends every transfer and joins the thread; a later Submit starts it again.
    void Stop();

private:
    enum class Kind { Submit, Cancel, Resume };
    struct Command {
        Kind kind;
        std::shared_ptr<Transfer> transfer;
    };

    void Post(Kind kind, std::shared_ptr<Transfer> transfer);
    // Wakes the thread unless a wake is already on its way; lock held.
    void WakeLocked();
    void Run();
    // False once the thread is asked to stop.
    bool ApplyCommands();
    void StartQueued();
    void CollectEnded();
    bool StartDue() const;
    void Drop(const std::shared_ptr<Transfer>& transfer);
    void DropAll();
    void Signal();

    CURLM* multi_ = nullptr;
    std::thread thread_;
    bool running_ = false;  // main-thread view: whether thread_ runs

    mutable std::mutex mutex_;
    std::condition_variable activitySignal_;
    std::vector<Command> commands_;
    bool stopping_ = false;
    bool woken_ = false;
    bool startDue_ = false;  // the queue or the limits changed since the last start
    std::uint64_t activity_ = 0;
    TransferQueue queue_;

    // Transfer-thread only.
    std::vector<Command> applying_;
    std::vector<std::shared_ptr<Transfer>> active_;
    bool arrived_ = false;
};

}  // namespace engine::http

#pragma once
#include <atomic>
#include <cstdio>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/http/Response.h"
#include "engine/threads/SerialQueue.h"

// The threaded file mode of a downloader: fragments are appended to the ".tmp" file by tasks of
// the shared pool, one after another, and the last task checks the digest and moves the file
// into place. The state lives apart from the downloader so a task still queued when the
// downloader is disposed touches only this, and stops at the disposed flag.
class DownloadWriter {
public:
    // The writer holds the target's claim until its last task has run or it is stopped.
    DownloadWriter(std::string filePath, std::string md5, std::shared_ptr<const std::string> claim);
    ~DownloadWriter();
    DownloadWriter(const DownloadWriter&) = delete;
    DownloadWriter& operator=(const DownloadWriter&) = delete;

    // Queues one delivery; the one with streamingFinished closes the file and checks it.
    void Post(std::vector<engine::http::Bytes> fragments, bool streamingFinished);
    // Stops the writing: later tasks do nothing and the stream is closed. Waits for a task that
    // is writing right now, never for the queue.
    void Stop();

    // Fragments handed over and not written yet.
    int PendingFragments() const { return state_->pendingFragments.load(std::memory_order_acquire); }
    // Read by the main thread only once IsWriteFinish is true.
    bool IsWriteFinish() const { return state_->writeFinish.load(std::memory_order_acquire); }
    bool IsMD5Right() const { return state_->md5Right; }
    bool IsIORight() const { return state_->ioRight; }
    const std::string& IoError() const { return state_->ioError; }
    // For shutdown and tests: blocks until every posted task has run.
    void WaitIdle() { queue_.WaitIdle(); }
    // Held while a digest is turned into text.
    std::mutex& Locker() { return state_->locker; }

private:
    struct State {
        std::string filePath, md5;
        std::mutex mutex;  // held by a task for its whole write, and by Stop
        std::mutex locker;
        std::FILE* stream = nullptr;
        bool disposed = false;
        bool md5Right = false;
        bool ioRight = true;
        std::string ioError;
        std::atomic<bool> writeFinish{false};
        std::atomic<int> pendingFragments{0};
        std::shared_ptr<const std::string> claim;
    };
    static void Write(State& state, const std::vector<engine::http::Bytes>& fragments, bool streamingFinished);
    static void Finish(State& state);
    static void CloseStream(State& state);

    std::shared_ptr<State> state_;
    engine::SerialQueue queue_;
};

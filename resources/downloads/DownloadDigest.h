#pragma once
#include <atomic>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/http/Response.h"
#include "engine/threads/SerialQueue.h"
#include "resources/downloads/Md5Digest.h"

// The digest of a direct-mode download, taken as its fragments are appended to the ".tmp" file:
// pool tasks feed it the very bytes that were written, one delivery after another, so the main
// thread never reads the file back nor hashes a frame's worth of data. A short delivery with
// nothing queued before it is hashed by the caller at once.
class DownloadDigest {
public:
    static constexpr std::size_t InlineBytes = 256u << 10;

    DownloadDigest();
    DownloadDigest(const DownloadDigest&) = delete;
    DownloadDigest& operator=(const DownloadDigest&) = delete;

    // Fragments already appended to the file, in the order they were appended.
    void Add(std::vector<engine::http::Bytes> fragments);
    // After the last Add: the digest is finished, by the pool when it still has work queued.
    void Finish();

    // Bytes handed over and not hashed yet.
    std::size_t PendingBytes() const { return state_->pendingBytes.load(std::memory_order_acquire); }
    bool IsDone() const { return state_->done.load(std::memory_order_acquire); }
    // Blocks until every task posted so far has run.
    void WaitIdle() { queue_.WaitIdle(); }
    // Read once IsDone: the digest in lower-case hexadecimal, or empty with the failure's text.
    const std::string& Hex() const { return state_->hex; }
    const std::string& Error() const { return state_->error; }

private:
    struct State {
        Md5Digest digest;
        std::string hex, error;
        std::atomic<std::size_t> pendingBytes{0};
        // Tasks posted and not yet ended; at 0 no task touches the digest any more.
        std::atomic<int> tasks{0};
        std::atomic<bool> done{false};
    };
    static void Update(State& state, const std::vector<engine::http::Bytes>& fragments);
    static void Conclude(State& state);
    bool MayRunHere(std::size_t bytes) const;

    std::shared_ptr<State> state_;
    engine::SerialQueue queue_;
};

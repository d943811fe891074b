/*
 * Hashes a download's fragments in order, on the calling thread when that is cheap and otherwise
 * in tasks on a serial queue. Caller and tasks share one State, which the tasks hold by shared
 * pointer. The task counter decides who may touch the digest: the caller only while it is 0.
 */
#include "resources/downloads/DownloadDigest.h"

#include <exception>
#include <numeric>

namespace {

std::size_t SizeOf(const std::vector<engine::http::Bytes>& fragments) {
    return std::accumulate(fragments.begin(), fragments.end(), std::size_t{0},
                           [](std::size_t sum, const engine::http::Bytes& fragment) { return sum + fragment.size(); });
}

}  // namespace

DownloadDigest::DownloadDigest() : state_(std::make_shared<State>()) {}

// After a first error later fragments are skipped, as a digest with a gap is worthless. Catching
// here lets the task go on to lower its counters.
void DownloadDigest::Update(State& state, const std::vector<engine::http::Bytes>& fragments) {
    try {
        if (state.error.empty())
            for (const engine::http::Bytes& fragment : fragments) state.digest.Update(fragment);
    } catch (const std::exception& failure) {
        state.error = failure.what();
    }
}

void DownloadDigest::Conclude(State& state) {
    try {
        if (state.error.empty()) state.hex = Md5Digest::LowerHex(state.digest.Finish());
    } catch (const std::exception& failure) {
        state.error = failure.what();
    }
    // Set on failure too, or whoever polls IsDone would wait forever. The release order makes hex
    // and error visible to a thread that reads done as true.
    state.done.store(true, std::memory_order_release);
}

// Taken by the caller when no task is queued and the delivery is short: a pool round trip would
// cost more than the hashing.
bool DownloadDigest::MayRunHere(std::size_t bytes) const {
    // At 256 KiB or less the caller hashes; a full 1 MiB fragment goes to the pool.
    return bytes <= InlineBytes && state_->tasks.load(std::memory_order_acquire) == 0;
}

void DownloadDigest::Add(std::vector<engine::http::Bytes> fragments) {
    const std::size_t bytes = SizeOf(fragments);
    if (MayRunHere(bytes)) return Update(*state_, fragments);
    // Both counters rise before the post; a fast task could otherwise subtract first and wrap
    // pendingBytes around.
    state_->pendingBytes.fetch_add(bytes, std::memory_order_acq_rel);
    state_->tasks.fetch_add(1, std::memory_order_acq_rel);
    queue_.Post([state = state_, fragments = std::move(fragments), bytes] {
        Update(*state, fragments);
        state->pendingBytes.fetch_sub(bytes, std::memory_order_acq_rel);
        state->tasks.fetch_sub(1, std::memory_order_acq_rel);
    });
}

void DownloadDigest::Finish() {
    // Zero bytes always pass the size test, so only queued tasks send this to the pool, behind
    // them.
    if (MayRunHere(0)) return Conclude(*state_);
    state_->tasks.fetch_add(1, std::memory_order_acq_rel);
    queue_.Post([state = state_] {
        Conclude(*state);
        state->tasks.fetch_sub(1, std::memory_order_acq_rel);
    });
}

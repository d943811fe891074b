/*
 * Moves fragments from the caller to disk in queued tasks that share one State with the writer
 * object. Post counts and queues a delivery, Write appends it under the state's mutex, and the
 * last delivery goes through Finish, which checks and moves the file. The outcome fields are plain
 * members: they are settled before writeFinish is stored with release order, and that store is
 * what makes them readable from another thread.
 */
#include "resources/downloads/DownloadWriter.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <stdexcept>

#include "core/VQRUtils.h"
#include "resources/downloads/DownloadFiles.h"

DownloadWriter::DownloadWriter(std::string filePath, std::string md5, std::shared_ptr<const std::string> claim)
    : state_(std::make_shared<State>()) {
    state_->filePath = std::move(filePath);
    state_->md5 = std::move(md5);
    state_->claim = std::move(claim);
}

DownloadWriter::~DownloadWriter() = default;

void DownloadWriter::Post(std::vector<engine::http::Bytes> fragments, bool streamingFinished) {
    state_->pendingFragments.fetch_add(static_cast<int>(fragments.size()), std::memory_order_acq_rel);
    // The task captures state_ rather than this, so it does not depend on the writer object still
    // existing.
    queue_.Post([state = state_, fragments = std::move(fragments), streamingFinished] {
        Write(*state, fragments, streamingFinished);
    });
}

void DownloadWriter::Stop() {
    const std::lock_guard lock(state_->mutex);
    state_->disposed = true;
    CloseStream(*state_);
    state_->claim.reset();
}

void DownloadWriter::CloseStream(State& state) {
    if (state.stream) std::fclose(state.stream);
    state.stream = nullptr;
}

void DownloadWriter::Write(State& state, const std::vector<engine::http::Bytes>& fragments, bool streamingFinished) {
    {
        const std::lock_guard lock(state.mutex);
        // After a failed write the file has a gap: nothing more is written and nothing moved.
        if (!state.disposed && state.ioRight) {
            try {
                const std::string tmp = DownloadFiles::TmpPathOf(state.filePath);
                // Append mode relies on an old ".tmp" having been deleted before the first
                // delivery. The open also happens for an empty last delivery, so Finish finds a
                // file even for a download of zero bytes.
                if (!state.stream) state.stream = std::fopen(tmp.c_str(), "ab");
                if (!state.stream) throw std::runtime_error("cannot open " + tmp + ": " + std::strerror(errno));
                for (const engine::http::Bytes& fragment : fragments) {
                    if (std::fwrite(fragment.data(), 1, fragment.size(), state.stream) != fragment.size())
                        throw std::runtime_error("cannot write " + tmp + ": " + std::strerror(errno));
                }
                if (std::fflush(state.stream) != 0) throw std::runtime_error("cannot flush " + tmp + ": " + std::strerror(errno));
                if (streamingFinished) Finish(state);
            } catch (const std::exception& failure) {
                CloseStream(state);
                state.ioError = failure.what();
                state.ioRight = false;
            }
        }
        if (streamingFinished) {
            CloseStream(state);
            // Dropped here, while the claim is still held, so no later download loses its own.
            if (!state.ioRight) DownloadFiles::DropTmp(state.filePath);
            state.claim.reset();
        }
    }
    state.pendingFragments.fetch_sub(static_cast<int>(fragments.size()), std::memory_order_acq_rel);
    // Stored last, so a reader that sees it also sees the final flags and error text.
    if (streamingFinished) state.writeFinish.store(true, std::memory_order_release);
}

void DownloadWriter::Finish(State& state) {
    CloseStream(state);
    const std::string tmp = DownloadFiles::TmpPathOf(state.filePath);
    // An empty expected digest skips the hashing. A mismatch by itself leaves ioRight true, while
    // a failed move sets ioRight false with md5Right still true, so the outcome needs both flags.
    state.md5Right = state.md5.empty() || DownloadFiles::SameDigest(state.md5, VQRUtils::CalcMD5InThread(tmp, state.locker));
    if (state.md5Right) {
        DownloadFiles::MoveIntoPlace(tmp, state.filePath);
    } else {
        std::filesystem::remove(tmp);
    }
}

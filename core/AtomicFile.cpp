/*
 * Fills a hidden, uniquely named file next to the target and then swaps it into place. Write and
 * Copy follow one path: TempSibling::Open creates the file, writeAll or copyContent fills it, and
 * Commit puts it in place. Returning early at any step is enough to clean up, because the
 * TempSibling destructor closes and deletes what was not committed.
 */
#include "core/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <string>
#include <vector>

namespace {

std::error_code lastError() { return {errno, std::generic_category()}; }

// A write may take fewer bytes than offered: if 60 of 100 go out, the next round offers the last
// 40. A call interrupted by a signal is repeated.
std::error_code writeAll(int fd, const std::uint8_t* data, std::size_t size) {
    while (size > 0) {
        const ssize_t put = ::write(fd, data, size);
        if (put < 0 && errno == EINTR) continue;
        if (put < 0) return lastError();
        data += put;
        size -= static_cast<std::size_t>(put);
    }
    return {};
}

// A new file beside the target; removed again unless Commit renamed it over the target.
class TempSibling {
public:
    explicit TempSibling(const std::filesystem::path& target) : target_(target) {}
    ~TempSibling() {
        if (fd_ >= 0) ::close(fd_);
        if (!path_.empty()) ::unlink(path_.c_str());
    }
    TempSibling(const TempSibling&) = delete;
    TempSibling& operator=(const TempSibling&) = delete;

    std::error_code Open() {
        static std::atomic<unsigned> counter{0};
        // Only the start of the name, so a target near the name length limit still gets a sibling.
        const std::string stem = target_.filename().string().substr(0, 64);
        for (int attempt = 0; attempt < 16; ++attempt) {
            const std::string name = "." + stem + ".writing-" + std::to_string(::getpid()) + "-" +
                                     std::to_string(counter++);
            const std::filesystem::path candidate = target_.parent_path() / name;
            // O_EXCL refuses a name that already exists, such as a leftover of an earlier process
            // with the same id; the next counter value is then tried, for at most 16 names.
            fd_ = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            if (fd_ >= 0) {
                path_ = candidate;
                return {};
            }
            if (errno != EEXIST) return lastError();
        }
        return std::make_error_code(std::errc::file_exists);
    }

    int fd() const { return fd_; }

    std::error_code Commit() {
        // Flushed before the rename, so the target's name does not come to stand for content that
        // has not reached the disk.
        if (::fsync(fd_) != 0) return lastError();
        const int fd = fd_;
        // Given up before close, so the destructor cannot close the same number a second time when
        // close fails.
        fd_ = -1;
        if (::close(fd) != 0) return lastError();
        if (::rename(path_.c_str(), target_.c_str()) != 0) return lastError();
        path_.clear();
        return {};
    }

private:
    std::filesystem::path target_;
    std::filesystem::path path_;
    int fd_ = -1;
};

std::error_code copyContent(int from, int to) {
    std::vector<std::uint8_t> buffer(64 * 1024);
    for (;;) {
        const ssize_t got = ::read(from, buffer.data(), buffer.size());
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return lastError();
        if (got == 0) return {};
        if (const auto error = writeAll(to, buffer.data(), static_cast<std::size_t>(got))) return error;
    }
}

}  // namespace

std::error_code AtomicFile::Write(const std::filesystem::path& target, std::span<const std::uint8_t> bytes) {
    TempSibling temp(target);
    if (const auto error = temp.Open()) return error;
    if (const auto error = writeAll(temp.fd(), bytes.data(), bytes.size())) return error;
    return temp.Commit();
}

std::error_code AtomicFile::Copy(const std::filesystem::path& source, const std::filesystem::path& target) {
    const int from = ::open(source.c_str(), O_RDONLY | O_CLOEXEC);
    if (from < 0) return lastError();
    TempSibling temp(target);
    // Errors are kept in a variable instead of returned at once, so that the source descriptor is
    // closed on failure too.
    std::error_code error = temp.Open();
    if (!error) error = copyContent(from, temp.fd());
    ::close(from);
    if (error) return error;
    return temp.Commit();
}

/*
 * Reads a regular file into memory in one call and turns bytes into text. Read has three outcomes:
 * the bytes, nothing with a clear error when no regular file is there, or nothing with the error
 * set when the system refused. Callers must look at the error to tell the last two apart.
 */
#include "core/FileContent.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <iterator>

namespace {

class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

std::error_code lastError() { return {errno, std::generic_category()}; }

bool isMissing(int error) { return error == ENOENT || error == ENOTDIR; }

}  // namespace

// Non-blocking open, so a pipe at the path is turned away instead of hanging the caller.
std::optional<std::vector<std::uint8_t>> FileContent::Read(const std::filesystem::path& path,
                                                           std::error_code& error) {
    error.clear();
    const FileDescriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (file.get() < 0) {
        // Only a missing file or folder counts as absent; a refusal such as denied permission is
        // reported.
        if (!isMissing(errno)) error = lastError();
        return std::nullopt;
    }
    struct stat info {};
    if (::fstat(file.get(), &info) != 0) {
        error = lastError();
        return std::nullopt;
    }
    if (!S_ISREG(info.st_mode)) return std::nullopt;

    // The size is only a hint: a file being written may grow while it is read.
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(info.st_size) + 1);
    // The one spare byte lets an unchanged file finish without growing the buffer: 10 bytes get a
    // buffer of 11, the first read can fill 10, and the next asks for 1 and gets 0, the end.
    std::size_t done = 0;
    for (;;) {
        // A full buffer would ask for 0 bytes and get 0 back, which would look like the end of the
        // file and cut it short.
        if (done == bytes.size()) bytes.resize(bytes.size() * 2);
        const ssize_t got = ::read(file.get(), bytes.data() + done, bytes.size() - done);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            error = lastError();
            return std::nullopt;
        }
        if (got == 0) break;
        done += static_cast<std::size_t>(got);
    }
    bytes.resize(done);
    return bytes;
}

std::string FileContent::Text(std::span<const std::uint8_t> bytes) {
    static constexpr std::uint8_t kBom[] = {0xEF, 0xBB, 0xBF};
    // The size is tested first, so shorter input is not read past its end. Input of just these
    // three bytes gives an empty string.
    if (bytes.size() >= 3 && std::equal(std::begin(kBom), std::end(kBom), bytes.begin())) bytes = bytes.subspan(3);
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

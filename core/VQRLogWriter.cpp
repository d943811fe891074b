#include "core/VQRLogWriter.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "core/VQRLog.h"

bool VQRLogWriter::Open(const std::string& path) {
    Close();
    fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd_ < 0) return false;
    path_ = path;
    return true;
}

void VQRLogWriter::Close() {
    const int fd = fd_.exchange(-1);
    if (fd < 0) return;
    ::close(fd);
    path_.clear();
}

bool VQRLogWriter::Append(std::string_view text) {
    if (fd_ < 0) return false;
    if (writeAll(text)) return true;
    dropIfOversized();
    return false;
}

void VQRLogWriter::AppendFromSignal(const char* text, std::size_t size) const {
    const int fd = fd_.load();
    if (fd < 0) return;
    // A crashing process has nowhere to report a failed write.
    [[maybe_unused]] const ssize_t written = ::write(fd, text, size);
}

// One write() per entry in the common case: with O_APPEND the entry lands whole at the end even
// when another process appends to the same file.
bool VQRLogWriter::writeAll(std::string_view text) {
    while (!text.empty()) {
        const ssize_t written = ::write(fd_, text.data(), text.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        text.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

void VQRLogWriter::dropIfOversized() {
    struct stat info {};
    if (::fstat(fd_, &info) != 0 || info.st_size <= VQRLog::MAX_FILE_LENGTH) return;
    const std::string path = path_;
    Close();
    ::unlink(path.c_str());
}

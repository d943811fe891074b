#pragma once
#include <string>
#include <string_view>

// One append-only log file. Not locked: its owner holds a lock around every call.
class VQRLogWriter {
public:
    VQRLogWriter() = default;
    ~VQRLogWriter() { Close(); }
    VQRLogWriter(const VQRLogWriter&) = delete;
    VQRLogWriter& operator=(const VQRLogWriter&) = delete;

    bool IsOpen() const { return fd_ >= 0; }
    bool Open(const std::string& path);
    void Close();

    // Writes the whole text at the end of the file. When the write fails and the file has grown
    // past the size limit, the file is closed and deleted so the next open starts a fresh one.
    bool Append(std::string_view text);

private:
    bool writeAll(std::string_view text);
    void dropIfOversized();

    int fd_ = -1;
    std::string path_;
};

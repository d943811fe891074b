#pragma once
#include <atomic>
#include <cstddef>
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

    // One write() of the text, without a lock and without touching anything but the descriptor:
    // the crash handler calls it from a signal handler. Nothing happens when no file is open.
    void AppendFromSignal(const char* text, std::size_t size) const;

private:
    bool writeAll(std::string_view text);
    void dropIfOversized();

    // Atomic so that the signal-time append reads it safely while the owner opens or closes.
    std::atomic<int> fd_{-1};
    std::string path_;
};

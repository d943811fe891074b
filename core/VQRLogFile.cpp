#include <atomic>
#include <charconv>
#include <filesystem>
#include <mutex>
#include <string_view>
#include <system_error>
#include <vector>

#include "core/VQRConf.h"
#include "core/VQRDef.h"
#include "core/VQRLog.h"
#include "core/VQRLogClock.h"
#include "core/VQRLogWriter.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kDownloadLogName = "game_download.log";
// Today's and yesterday's files stay; anything two days old goes.
constexpr std::int64_t kKeepSeconds = 172'799;

struct LockedWriter {
    std::mutex lock;
    VQRLogWriter writer;
};

// Lock order: daily before download (the daily clean-up looks at the download log).
struct LogFiles {
    LockedWriter daily;
    LockedWriter download;
};

// Never destroyed: threads and exit-time destructors may still log.
LogFiles& logFiles() {
    static LogFiles* value = new LogFiles;
    return *value;
}

// The daily writer as the crash handler reaches it: published once the writer exists, so that a
// signal handler never runs the lazy construction above.
constinit std::atomic<const VQRLogWriter*> dailyForSignal{nullptr};

bool isOld(std::int64_t timestamp, std::int64_t todaySeconds) {
    // Written as a comparison, not a difference, so no file name can overflow it.
    return timestamp < todaySeconds - kKeepSeconds;
}

void clearOldLogs(const std::string& logPath, std::int64_t todaySeconds, bool keepDownloadLog) {
    std::error_code error;
    for (fs::directory_iterator it(logPath, error), end; !error && it != end; it.increment(error)) {
        if (!it->is_regular_file(error)) continue;
        const fs::path& path = it->path();
        if (keepDownloadLog && path.filename() == kDownloadLogName) continue;
        const auto size = it->file_size(error);
        const bool oversized = !error && size > static_cast<std::uintmax_t>(VQRLog::MAX_FILE_LENGTH);
        if (oversized || isOld(VQRLog::GetLogFileTimestamp(path.string()), todaySeconds)) {
            std::error_code ignored;
            fs::remove(path, ignored);
        }
        error.clear();
    }
}

bool openDaily(LogFiles& files) {
    const std::string folder = VQRDef::LogPath();
    const std::int64_t today = VQRLogClock::TodaySeconds();
    {
        // The download log of this run may already be open: deleting it would lose its lines.
        std::lock_guard downloadLock(files.download.lock);
        clearOldLogs(folder, today, files.download.writer.IsOpen());
    }
    return files.daily.writer.Open(fmt::format("{0}game_{1}.log", folder, today));
}

bool openDownload(VQRLogWriter& writer) {
    const std::string path = VQRDef::LogPath() + kDownloadLogName;
    std::error_code ignored;
    fs::remove(path, ignored);
    return writer.Open(path);
}

}  // namespace

void VQRLog::LogFileCallbackHandler(const std::string& condition, const std::string& stackTrace,
                                    VQRLogLevel level) {
    try {
        if (level < VQRLogLevel::Warning) {
            LogToFile(condition + "\n\n");
        } else {
            LogToFile(condition + "\n" + stackTrace + "\n\n");
        }
    } catch (const std::exception& failure) {
        try {
            LogToFile(fmt::format("LogFileError: {0}, {1}", condition, failure.what()));
        } catch (...) {
        }
    }
}

bool VQRLog::LogToFile(std::string_view msg) {
    LogFiles& files = logFiles();
    std::lock_guard lock(files.daily.lock);
    dailyForSignal.store(&files.daily.writer);
    // One open attempt per entry: a folder that cannot be created costs each line one try.
    if (!files.daily.writer.IsOpen() && !openDaily(files)) return false;
    return files.daily.writer.Append(fmt::format("[{0}] -- {1}", VQRLogClock::TimeOfDay(), msg));
}

void VQRLog::LogDownloadFile(std::string_view, std::string_view msg) {
    if (!VQRConf::IsTest() || msg.empty()) return;
    LockedWriter& download = logFiles().download;
    std::lock_guard lock(download.lock);
    if (!download.writer.IsOpen() && !openDownload(download.writer)) return;
    std::string line(msg);
    line += '\n';
    download.writer.Append(line);
}

void VQRLog::WriteRawFromSignal(const char* text, std::size_t size) {
    if (const VQRLogWriter* daily = dailyForSignal.load()) daily->AppendFromSignal(text, size);
}

void VQRLog::ClearOldLogs(const std::string& logPath) { ClearOldLogs(logPath, VQRLogClock::TodaySeconds()); }

void VQRLog::ClearOldLogs(const std::string& logPath, std::int64_t todaySeconds) {
    clearOldLogs(logPath, todaySeconds, false);
}

std::int64_t VQRLog::GetLogFileTimestamp(const std::string& fullPath) {
    const std::string name = fs::path(fullPath).filename().string();
    std::vector<std::string_view> parts;
    std::string_view rest = name;
    for (;;) {
        const auto cut = rest.find_first_of("._");
        parts.push_back(rest.substr(0, cut));
        if (cut == std::string_view::npos) break;
        rest.remove_prefix(cut + 1);
    }
    if (parts.size() != 3) return 0;
    // 64-bit: the day numbers of 2038 and later do not fit in 32 bits.
    std::int64_t timestamp = 0;
    const std::string_view middle = parts[1];
    const auto [end, error] = std::from_chars(middle.data(), middle.data() + middle.size(), timestamp);
    if (error != std::errc() || end != middle.data() + middle.size()) return 0;
    return timestamp;
}

void VQRLog::CloseLogFilesForTests() {
    LogFiles& files = logFiles();
    std::scoped_lock lock(files.daily.lock, files.download.lock);
    files.daily.writer.Close();
    files.download.writer.Close();
}

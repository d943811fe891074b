#include "core/VQRBeakpad.h"

#include <unistd.h>

#include <atomic>
#include <cstddef>
#include <filesystem>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "core/CrashDumpRecord.h"
#include "core/VQRDef.h"
#include "core/VQRLog.h"
#include "core/VQRReporter.h"
#include "engine/services/CrashDump.h"

namespace {

constexpr std::size_t kPathCapacity = 4096;

std::atomic<bool> installed{false};

std::size_t copyBounded(char* to, std::size_t capacity, const char* from) {
    std::size_t size = 0;
    while (from != nullptr && from[size] != '\0' && size + 1 < capacity) {
        to[size] = from[size];
        ++size;
    }
    to[size] = '\0';
    return size;
}

std::size_t appendDecimal(char* to, std::int32_t value) {
    char digits[12];
    std::size_t count = 0;
    std::int64_t rest = value < 0 ? -static_cast<std::int64_t>(value) : value;
    do {
        digits[count++] = static_cast<char>('0' + rest % 10);
        rest /= 10;
    } while (rest != 0);
    std::size_t size = 0;
    if (value < 0) to[size++] = '-';
    while (count > 0) to[size++] = digits[--count];
    return size;
}

// "crash -- path: <path>, success:<flag>\n" into the buffer; the path is cut to fit.
std::size_t formatCrashLine(char* line, std::size_t capacity, const char* path, std::int32_t success) {
    constexpr char kHead[] = "crash -- path: ";
    constexpr char kMiddle[] = ", success:";
    constexpr std::size_t kTail = sizeof kMiddle + 12 + 1;
    std::size_t size = copyBounded(line, capacity, kHead);
    size += copyBounded(line + size, capacity - size - kTail, path);
    size += copyBounded(line + size, capacity - size, kMiddle);
    size += appendDecimal(line + size, success);
    line[size++] = '\n';
    return size;
}

// Main thread only: noted by Setup, emptied by the delivery.
std::vector<std::string>& leftBehind() {
    static std::vector<std::string> names;
    return names;
}

}  // namespace

void VQRBeakpad::Setup() {
    if (installed.load()) return;
    // Without a data directory the crash folder would land at the file system's root.
    if (VQRDef::DataPath().empty()) {
        VQRLog::Error("Beakpad", "no data directory: the crash handler is not installed");
        return;
    }
    const std::string folder = VQRDef::CrashPath();
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) VQRLog::Error("Beakpad", "cannot create the crash folder {0}: {1}", folder, error.message());
    installed.store(true);
    FindLeftBehind();
    InitBreakpad(folder.c_str(), &VQRBeakpad::CallBack);
}

void VQRBeakpad::TestCrash() { Crash(); }

void VQRBeakpad::CallBack(void*, std::int32_t success, const char* path) {
    char line[kPathCapacity + 64];
    const std::size_t size = formatCrashLine(line, sizeof line, path, success);
    VQRLog::WriteRawFromSignal(line, size);
    [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, line, size);
}

void VQRBeakpad::FindLeftBehind() {
    if (VQRDef::DataPath().empty()) return;
    leftBehind() = CrashDumpRecord::Undelivered(VQRDef::CrashPath());
}

// A dump that is there was written: the library reported success when it wrote it whole, and
// its line with the flag is in that run's log.
void VQRBeakpad::DeliverLeftBehind() {
    if (leftBehind().empty() || !VQRReporter::CanReachScripts()) return;
    const std::vector<std::string> names = std::exchange(leftBehind(), {});
    const std::string folder = VQRDef::CrashPath();
    // Recorded first: a dump whose report fails part-way is not reported again at every start.
    CrashDumpRecord::MarkDelivered(folder, names);
    for (const std::string& name : names) {
        const std::string path = folder + name;
        VQRLog::Error("Beakpad", "crash -- path: {0}, success:{1}", path, 1);
        VQRReporter::CRASH(path);
    }
}

void VQRBeakpad::ResetForTests() { leftBehind().clear(); }

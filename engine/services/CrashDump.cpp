#include "engine/services/CrashDump.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstddef>
#include <cstring>

// Everything the handler touches is static storage set up before it is installed: the handler may
// not allocate, lock or use stdio.
namespace {

constexpr int kSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
constexpr std::size_t kPathCapacity = 4096;
// Room left after the folder for "/crash-<pid>-<n>.dmp".
constexpr std::size_t kNameReserve = 64;

char dumpFolder[kPathCapacity];
std::atomic<CrashCallback> crashCallback{nullptr};
std::atomic<unsigned> dumpCount{0};
// Set by the first crash: a fault inside the handler or the callback, or a second thread crashing
// meanwhile, goes straight to the default action instead of writing over the first dump.
std::atomic<bool> handling{false};
alignas(16) char alternateStack[64 * 1024];

static_assert(std::atomic<CrashCallback>::is_always_lock_free);
static_assert(std::atomic<unsigned>::is_always_lock_free);
static_assert(std::atomic<bool>::is_always_lock_free);

// A bounded string builder over a caller's buffer; it stops at the end instead of overflowing.
struct Text {
    char* data;
    std::size_t capacity;
    std::size_t size = 0;

    void add(const char* text) {
        while (*text != '\0' && size + 1 < capacity) data[size++] = *text++;
        data[size] = '\0';
    }
    void addDecimal(unsigned long value) {
        char digits[24];
        std::size_t count = 0;
        do {
            digits[count++] = static_cast<char>('0' + value % 10);
            value /= 10;
        } while (value != 0);
        char reversed[24];
        for (std::size_t i = 0; i < count; ++i) reversed[i] = digits[count - 1 - i];
        reversed[count] = '\0';
        add(reversed);
    }
    void addHex(std::uintptr_t value) {
        constexpr char kDigits[] = "0123456789abcdef";
        char digits[2 * sizeof value + 1];
        std::size_t count = 0;
        do {
            digits[count++] = kDigits[value & 0xf];
            value >>= 4;
        } while (value != 0);
        char reversed[2 * sizeof value + 1];
        for (std::size_t i = 0; i < count; ++i) reversed[i] = digits[count - 1 - i];
        reversed[count] = '\0';
        add("0x");
        add(reversed);
    }
};

bool writeAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

void buildDumpPath(Text& path, long pid, unsigned index) {
    path.add(dumpFolder);
    if (path.size > 0 && path.data[path.size - 1] != '/') path.add("/");
    path.add("crash-");
    path.addDecimal(static_cast<unsigned long>(pid));
    path.add("-");
    path.addDecimal(index);
    path.add(".dmp");
}

// Only a fault raised by the kernel carries an address; for a sent signal the same field holds
// the sender's ids.
std::uintptr_t faultAddress(const siginfo_t* info) {
    if (info == nullptr || info->si_code <= 0) return 0;
    return reinterpret_cast<std::uintptr_t>(info->si_addr);
}

bool writeDump(const char* path, int signal, long pid, std::uintptr_t address) {
    char buffer[256];
    Text body{buffer, sizeof buffer};
    body.add("VQRDUMP1\nsignal: ");
    body.addDecimal(static_cast<unsigned long>(signal));
    body.add("\npid: ");
    body.addDecimal(static_cast<unsigned long>(pid));
    body.add("\naddress: ");
    body.addHex(address);
    body.add("\n");
    const int fd = ::open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    const bool written = writeAll(fd, body.data, body.size);
    return ::close(fd) == 0 && written;
}

void endWithDefault(int signal) {
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    ::sigaction(signal, &fallback, nullptr);
    // Pending until the handler returns and the signal is unblocked; a fault re-faults anyway.
    ::raise(signal);
}

void onCrash(int signal, siginfo_t* info, void*) {
    const int savedErrno = errno;
    if (!handling.exchange(true)) {
        char buffer[kPathCapacity];
        Text path{buffer, sizeof buffer};
        const long pid = static_cast<long>(::getpid());
        buildDumpPath(path, pid, dumpCount.fetch_add(1));
        const bool written = writeDump(path.data, signal, pid, faultAddress(info));
        if (CrashCallback callback = crashCallback.load()) callback(nullptr, written ? 1 : 0, path.data);
    }
    errno = savedErrno;
    endWithDefault(signal);
}

void installAlternateStack() {
    stack_t stack {};
    stack.ss_sp = alternateStack;
    stack.ss_size = sizeof alternateStack;
    ::sigaltstack(&stack, nullptr);
}

void installHandlers() {
    struct sigaction action {};
    action.sa_sigaction = &onCrash;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    for (int signal : kSignals) ::sigaction(signal, &action, nullptr);
}

}  // namespace

extern "C" void InitBreakpad(const char* folder, CrashCallback callback) {
    if (folder == nullptr) return;
    const std::size_t length = std::strlen(folder);
    if (length == 0 || length + kNameReserve >= kPathCapacity) return;
    std::memcpy(dumpFolder, folder, length + 1);
    crashCallback.store(callback);
    // The alternate stack belongs to the installing thread, the one that runs the frame loop.
    installAlternateStack();
    installHandlers();
}

extern "C" void Crash() {
    ::raise(SIGSEGV);
    // Reached only when SIGSEGV is ignored: the caller was promised the process ends.
    ::_exit(128 + SIGSEGV);
}

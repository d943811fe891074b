/*
 * Checks crash handling by really crashing forked children. A child installs the handler through
 * InitBreakpad and then crashes, while the parent examines its wait status, the dump folder and a
 * text file written by the callback. The path of that text file sits in a global buffer filled in
 * SetUp, so the child inherits it through the fork. The parameterised test covers the signals; two
 * more cover a folder that does not exist and a null folder.
 */
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "engine/services/CrashDump.h"
#include "tests/support/ForkedChild.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// Where the child's callback writes what it was given; set before the fork.
char callbackRecord[1024];

// Uses only write and strlen, so no allocation or stdio lock is involved when it runs in a signal
// handler. The result is stored just to satisfy compilers that warn when it is ignored.
void writeText(int fd, const char* text) {
    [[maybe_unused]] const ssize_t written = ::write(fd, text, std::strlen(text));
}

// Runs inside the signal handler of the child: plain writes only.
void recordingCallback(void* context, std::int32_t succeeded, const char* dumpPath) {
    const int fd = ::open(callbackRecord, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) return;
    writeText(fd, context == nullptr ? "context: null" : "context: set");
    // Keeps 1, 0 and other values apart, so a success flag that is merely non-zero would show up
    // as "?" and fail the comparison.
    writeText(fd, succeeded == 1 ? ", success: 1" : succeeded == 0 ? ", success: 0" : ", success: ?");
    writeText(fd, ", path: ");
    writeText(fd, dumpPath);
    ::close(fd);
}


std::string readAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Builds the whole expected dump. Signal 11, pid 42 and address 0x10 give the header line, then
// "signal: 11", "pid: 42" and "address: 0x10", each ending in a newline.
std::string dumpText(int signal, pid_t pid, const std::string& address) {
    return "VQRDUMP1\nsignal: " + std::to_string(signal) + "\npid: " + std::to_string(pid) + "\naddress: " + address +
           "\n";
}

void faultAt16() {
    // Volatile hides the constant from the optimiser, so the store to address 0x10 is really made
    // and the dump can be checked for it.
    volatile std::uintptr_t bad = 0x10;
    *reinterpret_cast<volatile int*>(bad) = 1;
}

// Volatile, so the compiler cannot work out the recursion depth in advance. It has to be non-zero,
// because a depth of 0 returns at once.
volatile int recursionStart = 1;

// Counts upwards from 1, so the exit at 0 is not met before the stack runs out. Each call takes at
// least 4096 bytes, so an 8 MiB stack lasts for about 2,000 calls. The addition after the
// recursive call keeps it from becoming a plain tail call, which would need no new frame.
__attribute__((noinline)) int overflowStack(int depth) {
    volatile char frame[4096];
    frame[0] = static_cast<char>(depth);
    if (depth == 0) return 0;
    return overflowStack(depth + 1) + frame[depth % 4096];
}

// One way to crash, with the signal and dump address it must produce.
struct CrashCase {
    const char* name;
    void (*crash)();
    int signal;
    std::optional<std::string> address;  // none: any address
    bool folderWithSlash;
};

void PrintTo(const CrashCase& c, std::ostream* out) { *out << c.name; }

class CrashDumpTest : public ::testing::TestWithParam<CrashCase> {
protected:
    void SetUp() override {
        const std::string record = (dir.path() / "callback.txt").string();
        // Strictly less leaves room for the terminating zero that strcpy adds, so at most 1023
        // characters pass.
        ASSERT_LT(record.size(), sizeof callbackRecord);
        std::strcpy(callbackRecord, record.c_str());
        fs::create_directories(dumps());
    }

    fs::path dumps() const { return dir.path() / "dumps"; }

    testsupport::TempDir dir;
};

TEST_P(CrashDumpTest, WritesTheDumpCallsBackAndEndsWithTheSignal) {
    const CrashCase& c = GetParam();
    const std::string folder = dumps().string() + (c.folderWithSlash ? "/" : "");
    // The child works on a copy of this process's memory, so the captured strings and the record
    // path stay valid in it.
    const testsupport::ChildResult child = testsupport::RunInChild([&] {
        InitBreakpad(folder.c_str(), &recordingCallback);
        c.crash();
    });

    // WTERMSIG has a meaning only for a child killed by a signal, hence the assertion first.
    ASSERT_TRUE(WIFSIGNALED(child.status)) << "exit status " << child.status;
    EXPECT_EQ(WTERMSIG(child.status), c.signal);

    // The same path is expected with and without a trailing slash on the folder. The callback's
    // text is compared with it below, so a doubled separator would fail.
    const fs::path dump = dumps() / ("crash-" + std::to_string(child.pid) + "-0.dmp");
    ASSERT_TRUE(fs::exists(dump));
    // Exactly one entry: the dump, with no helper file beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(dumps()), fs::directory_iterator()), 1);
    const std::string text = readAll(dump);
    if (c.address) {
        EXPECT_EQ(text, dumpText(c.signal, child.pid, *c.address));
    } else {
        // The expected text ends in "0x" and a newline. Cutting the newline leaves a prefix that
        // accepts whatever hex digits follow.
        const std::string expected = dumpText(c.signal, child.pid, "0x");
        EXPECT_TRUE(text.starts_with(expected.substr(0, expected.size() - 1))) << text;
    }
    EXPECT_EQ(readAll(dir.path() / "callback.txt"), "context: null, success: 1, path: " + dump.string());
}

// Signals sent with raise or abort have no faulting address and are expected to report 0x0. The
// address hit by a stack overflow depends on where the stack lies, so that case leaves it open.
INSTANTIATE_TEST_SUITE_P(
    Signals, CrashDumpTest,
    ::testing::Values(CrashCase{"Crash", [] { Crash(); }, SIGSEGV, "0x0", false},
                      CrashCase{"CrashIntoFolderWithSlash", [] { Crash(); }, SIGSEGV, "0x0", true},
                      CrashCase{"Bus", [] { ::raise(SIGBUS); }, SIGBUS, "0x0", false},
                      CrashCase{"FloatingPoint", [] { ::raise(SIGFPE); }, SIGFPE, "0x0", false},
                      CrashCase{"Illegal", [] { ::raise(SIGILL); }, SIGILL, "0x0", false},
                      CrashCase{"Abort", [] { std::abort(); }, SIGABRT, "0x0", false},
                      CrashCase{"FaultAtAddress", faultAt16, SIGSEGV, "0x10", false},
                      CrashCase{"StackOverflow", [] { overflowStack(recursionStart); }, SIGSEGV, std::nullopt, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Shares the parameterised fixture but has no parameter, so GetParam must not be called here. The
// folder is deliberately not created: the callback must still receive the intended path, with
// success 0.
TEST_F(CrashDumpTest, AMissingFolderStillCallsBackWithFailureAndEndsTheProcess) {
    const fs::path missing = dir.path() / "missing";
    const testsupport::ChildResult child = testsupport::RunInChild([&] {
        InitBreakpad(missing.string().c_str(), &recordingCallback);
        Crash();
    });

    ASSERT_TRUE(WIFSIGNALED(child.status));
    EXPECT_EQ(WTERMSIG(child.status), SIGSEGV);
    const fs::path dump = missing / ("crash-" + std::to_string(child.pid) + "-0.dmp");
    EXPECT_EQ(readAll(dir.path() / "callback.txt"), "context: null, success: 0, path: " + dump.string());
}

TEST_F(CrashDumpTest, ANullFolderInstallsNothing) {
    const testsupport::ChildResult child = testsupport::RunInChild([] {
        // The default action, even where a sanitizer build installed a handler of its own.
        ::signal(SIGSEGV, SIG_DFL);
        // With the default action restored just before, a null folder must leave it in place: the
        // child still dies of SIGSEGV, but no callback record appears.
        InitBreakpad(nullptr, &recordingCallback);
        Crash();
    });

    ASSERT_TRUE(WIFSIGNALED(child.status));
    EXPECT_EQ(WTERMSIG(child.status), SIGSEGV);
    EXPECT_FALSE(fs::exists(dir.path() / "callback.txt"));
}

}  // namespace

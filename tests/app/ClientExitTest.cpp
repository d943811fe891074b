/*
 * Checks what the client leaves behind for whoever started it: its exit status, its console text
 * and its saved settings. The fixture packs a small Lua script, and each run happens in a forked
 * child, so that a quit or a signal cannot end the test process. The parent then reads the child's
 * wait status and the files in the temporary directory.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/Client.h"
#include "app/ClientExitStatus.h"
#include "tests/support/ForkedChild.h"
#include "tests/support/PackageBuilder.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;

namespace {

std::string readAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A package of one entry script (none when main is null), run in a child process of its own
// with the console going to a file.
class ClientExit : public ::testing::Test {
protected:
    // Each call writes game.zip anew in the same directory, so the returned options refer to the
    // latest script. No frame limit is set here; tests that need the run to end by itself set one.
    ClientOptions Package(const char* main) {
        testsupport::PackageBuilder package;
        package.Add("assets/Bundles/Android/config.json", R"({"name": "exit-test"})");
        if (main != nullptr) package.Add("assets/Bundles/Android/src/main.lua", main);
        package.WriteZip(dir.path() / "game.zip");
        ClientOptions options;
        options.package = (dir.path() / "game.zip").string();
        options.dataDir = (dir.path() / "data").string();
        return options;
    }
    testsupport::ChildResult Run(const ClientOptions& options) {
        const std::string console = this->console().string();
        return testsupport::RunInChild([&options, console] {
            // A failed redirect exits with 98, which keeps it apart from a run that printed
            // nothing. Mode "w" empties the file, so the console holds the last run only.
            if (std::freopen(console.c_str(), "w", stdout) == nullptr) ::_exit(98);
            ::_exit(RunClient(options));
        });
    }
    fs::path console() const { return dir.path() / "console.txt"; }

    testsupport::TempDir dir;
};

struct ExitCase {
    const char* name;
    const char* main;
    int status;
};

// Loading problems and a missing main share one status, while errors raised once main is running
// have another. Reaching the frame limit and quitting from a script both count as finished.
const std::vector<ExitCase> kExitCases = {
    {"a main that runs", "function main() print('started') end", ClientExitStatus::kFinished},
    {"main raises", "function main() error('broken start') end", ClientExitStatus::kScriptError},
    {"a later frame raises",
     "function main() UpdateBeat:Add(function() error('broken frame') end) end", ClientExitStatus::kScriptError},
    {"the entry script does not load", "function main(", ClientExitStatus::kNoBoot},
    {"no function main", "x = 1", ClientExitStatus::kNoBoot},
    {"no entry script", nullptr, ClientExitStatus::kNoBoot},
    {"the scripts quit", "function main() Application.Quit() end", ClientExitStatus::kFinished},
};

TEST_F(ClientExit, TheStatusSaysHowTheRunEnded) {
    for (const ExitCase& c : kExitCases) {
        SCOPED_TRACE(c.name);
        ClientOptions options = Package(c.main);
        // Several frames are needed because the handler added to UpdateBeat raises in a frame
        // after main has returned.
        options.frames = 8;
        const testsupport::ChildResult child = Run(options);
        // WEXITSTATUS means something only after a normal exit, so this is asserted first.
        ASSERT_TRUE(WIFEXITED(child.status)) << child.status;
        EXPECT_EQ(WEXITSTATUS(child.status), c.status) << readAll(console());
    }
}

// Each event is one line, once, without the framework's source locations.
TEST_F(ClientExit, TheConsoleShowsEachErrorOnceOnOneLine) {
    ClientOptions options = Package(R"lua(
function main()
    FileUtils.ReadResString("")
    local x = nil
    print(x.field)
end
)lua");
    options.frames = 5;
    ASSERT_TRUE(WIFEXITED(Run(options).status));
    const std::string text = readAll(console());
    const auto count = [&text](const std::string& part) {
        std::size_t n = 0;
        // The search resumes one character after each hit, so overlapping matches are counted too.
        for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
        return n;
    };
    // The trailing line break in the search text proves that nothing follows the message on its
    // line.
    EXPECT_EQ(count("LUA ERROR: src/main.lua:5: attempt to index local 'x' (a nil value)\n"), 1u) << text;
    EXPECT_EQ(count("refused path"), 1u) << text;
    EXPECT_EQ(count(".cpp:"), 0u) << text;
    EXPECT_EQ(count("stack traceback"), 0u) << text;
    EXPECT_EQ(count("----------"), 0u) << text;
}

TEST_F(ClientExit, AnInterruptEndsTheRunThroughTheQuitAndSavesTheSettings) {
    for (const int signal : {SIGINT, SIGTERM}) {
        SCOPED_TRACE(signal);
        // A running.txt left by the SIGINT pass would end the wait of the SIGTERM pass before its
        // client had started, and an old prefs.json would hide a failed save.
        fs::remove_all(dir.path() / "data");
        const ClientOptions options = Package(R"lua(
function main()
    PlayerPrefs.SetString("interrupted.value", "kept")
    FileUtils.WriteFile("running.txt", "yes")
end
)lua");
        // Text still buffered at the fork would exist in both processes, and the child's freopen
        // would write it a second time.
        std::fflush(nullptr);
        const pid_t pid = ::fork();
        if (pid == 0) {
            std::freopen("/dev/null", "w", stdout);
            ::_exit(RunClient(options));
        }
        const fs::path running = dir.path() / "data" / "running.txt";
        // Polls up to 500 times with 10 ms pauses, about five seconds. The script writes this file
        // after setting the preference, so once it exists the value is there to be saved.
        for (int i = 0; i < 500 && !fs::exists(running); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        ASSERT_TRUE(fs::exists(running)) << "the client never started its scripts";
        ::kill(pid, signal);
        int status = 0;
        ::waitpid(pid, &status, 0);
        // A process killed by the default action of the signal would not count as exited, so this
        // shows that the client handled it.
        ASSERT_TRUE(WIFEXITED(status)) << "ended by the signal itself: " << status;
        EXPECT_EQ(WEXITSTATUS(status), ClientExitStatus::kFinished);
        EXPECT_NE(readAll(dir.path() / "data" / "prefs.json").find("kept"), std::string::npos);
    }
}

}  // namespace

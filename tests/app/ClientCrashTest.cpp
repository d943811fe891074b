/*
 * Checks that a crash in one process is reported to the game's Lua handlers by a later start, and
 * by one start only. A forked child crashes and leaves a dump; two more children then run the
 * client on the same data directory. The Lua handlers append what they receive to a file, which
 * the parent compares as a whole at the end.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/Client.h"
#include "core/VQRBeakpad.h"
#include "core/VQRDef.h"
#include "tests/support/AppDirs.h"
#include "tests/support/ForkedChild.h"
#include "tests/support/PackageBuilder.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;

namespace {

// The game's handlers note what reaches them in a file beside the dumps.
constexpr const char* kMain = R"lua(
local function note(text)
    local file = io.open(VQRDef.CrashPath .. "seen.txt", "a")
    file:write(text, "\n")
    file:close()
end
function main()
    __G__TRACKBACK_ERROR__ = function(prefix, message)
        if message:find("crash -- path: ", 1, true) then note("error " .. message:match("path: ([^\n]*)")) end
    end
    __G__TRACKBACK_CRASH__ = function(path, trace)
        note("crash " .. path .. " " .. tostring(trace:find("stack traceback:", 1, true) ~= nil))
    end
end
)lua";

// A file that cannot be opened gives an empty string, so a missing note file shows up as a failed
// comparison.
std::string readAll(const fs::path& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(ClientCrash, ACrashReachesTheGamesHandlersAtTheNextStartOnce) {
    testsupport::TempDir dir;
    const fs::path package = dir.path() / "game.zip";
    testsupport::PackageBuilder()
        .Add("assets/Bundles/Android/config.json", R"({"name": "crash-game"})")
        .Add("assets/Bundles/Android/src/main.lua", kMain)
        .WriteZip(package);
    ClientOptions options = DefaultClientOptions();
    options.package = package.string();
    options.dataDir = (dir.path() / "data").string();
    options.frames = 6;

    const testsupport::ChildResult crashed = testsupport::RunInChild([&] {
        // The directories are configured before Setup so that the dump lands in the same data
        // directory the later starts use.
        testsupport::ConfigureAppDirs(dir.path(), package);
        VQRBeakpad::Setup();
        VQRBeakpad::TestCrash();
    });
    // The child has to die by a signal; an ordinary exit would mean that no crash took place.
    ASSERT_TRUE(WIFSIGNALED(crashed.status)) << "exit status " << crashed.status;
    // The dump name carries the child's process id, as in crash-1234-0.dmp for process 1234.
    const std::string dump = (dir.path() / "data" / "Crashes" / ("crash-" + std::to_string(crashed.pid) + "-0.dmp")).string();
    ASSERT_TRUE(fs::exists(dump));

    for (int start = 0; start < 2; ++start) {
        // _exit ends the child with the client's status without running the exit handlers it
        // inherited from the test process.
        const testsupport::ChildResult run = testsupport::RunInChild([&] { ::_exit(RunClient(options)); });
        ASSERT_TRUE(WIFEXITED(run.status)) << "start " << start << " ended with " << run.status;
        EXPECT_EQ(WEXITSTATUS(run.status), 0) << "start " << start;
    }

    // The notes are appended, so a second report would double these lines. The ", success:1" is
    // there because the error handler's pattern takes the rest of the line after "path: ".
    EXPECT_EQ(readAll(dir.path() / "data" / "Crashes" / "seen.txt"),
              "error " + dump + ", success:1\ncrash " + dump + " true\n");
}

}  // namespace

/*
 * Takes a package from path check to exit status. RunClient checks the files, configures the
 * platform, wires the hooks inside a fresh world, builds the first scene and ticks it until the
 * budget, a quit request or a signal ends the loop. The Lua start's outcome is read before the
 * world quits, while the script error count is read once the world is gone.
 */
#include "app/Client.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <thread>

#include "app/ClientConsole.h"
#include "app/ClientExitStatus.h"
#include "app/ClientSignals.h"
#include "app/FirstScene.h"
#include "app/StartupWiring.h"
#include "core/lua/LuaManager.h"
#include "engine/package/PackageSource.h"
#include "engine/scene/World.h"
#include "engine/services/Application.h"
#include "engine/services/PlayerPrefs.h"

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;

// The frame budget decides alone when both are set, and with neither the run has no limit. A
// budget of 0 frames is spent before the first tick.
bool budgetSpent(const ClientOptions& options, int frames, Clock::time_point started) {
    if (options.frames) return frames >= *options.frames;
    if (options.seconds) return std::chrono::duration<double>(Clock::now() - started).count() >= *options.seconds;
    return false;
}

// The result divides a second in runFrames, so a target of zero or less falls back to 30.
int frameRate() {
    const int rate = engine::Application::targetFrameRate();
    return rate > 0 ? rate : 30;
}

void configurePlatform(const ClientOptions& options) {
    engine::ApplicationInfo info;
    info.dataPath = fs::absolute(options.package).string();
    info.persistentDataPath = fs::absolute(options.dataDir).string();
    info.platform = engine::RuntimePlatform::Android;
    engine::Application::Configure(info);
    // A quit request left from an earlier run in this process would end the loop before its first
    // frame.
    engine::Application::ClearQuitRequest();
    engine::PlayerPrefs::ReloadForTests();
}

void runFrames(engine::World& world, const ClientOptions& options) {
    const Clock::time_point started = Clock::now();
    Clock::time_point next = started;
    int frames = 0;
    while (!budgetSpent(options, frames, started) && !engine::Application::IsQuitRequested() &&
           !ClientSignals::Received()) {
        // The rate is read again for each frame, so a change takes effect on the next one. At 30 a
        // frame lasts 1,000,000 / 30 = 33,333 microseconds, and the world ticks by that fixed step
        // however long the frame really took.
        const auto frameTime = std::chrono::microseconds(1'000'000 / frameRate());
        if (options.beforeFrame) options.beforeFrame(frames);
        world.Tick(std::chrono::duration<float>(frameTime).count());
        ++frames;
        // Deadlines add up from the start, not from the present moment: after a slow frame the
        // next sleeps return at once until the schedule is caught up.
        next += frameTime;
        std::this_thread::sleep_until(next);
    }
}

// A start that found no entry script or no function main; a run that never reached the Lua start
// booted nothing yet and failed at nothing.
bool failedToBoot() {
    const LuaManager* host = LuaManager::Instance();
    if (host == nullptr) return false;
    const LuaManager::StartOutcome outcome = host->LastStartOutcome();
    return outcome == LuaManager::StartOutcome::NoEntryScript || outcome == LuaManager::StartOutcome::NoMainFunction;
}

}  // namespace

ClientOptions DefaultClientOptions() {
    ClientOptions defaults;
    defaults.package = VQR_DEFAULT_PACKAGE;
    defaults.dataDir = VQR_DEFAULT_DATA;
    return defaults;
}

std::string PackageProblem(const std::string& path) {
    std::error_code error;
    if (!fs::exists(path, error)) return "package not found: " + path;
    if (engine::OpenPackageSource(path) == nullptr) return "package cannot be read: " + path;
    return {};
}

int RunClient(const ClientOptions& options) {
    if (const std::string problem = PackageProblem(options.package); !problem.empty()) {
        std::fprintf(stderr, "vqr-client: %s\n", problem.c_str());
        return ClientExitStatus::kUnusableFiles;
    }
    std::error_code error;
    fs::create_directories(options.dataDir, error);
    // The second check catches a path that exists but is no directory.
    if (error || !fs::is_directory(options.dataDir)) {
        std::fprintf(stderr, "vqr-client: data directory cannot be created: %s\n", options.dataDir.c_str());
        return ClientExitStatus::kUnusableFiles;
    }
    configurePlatform(options);
    // Both outlive the world's block, so messages and script errors during the quit still reach
    // the console and a signal then still finds its handler.
    const ClientConsole console;
    const ClientSignals signals;
    bool booted = true;
    {
        engine::World world;
        WireStartupHooks();
        BuildFirstScene();
        runFrames(world, options);
        booted = !failedToBoot();
        world.Quit();
        engine::PlayerPrefs::Save();
    }
    // A failed boot outranks script errors, so status 3 is returned even when errors were counted
    // too.
    if (!booted) return ClientExitStatus::kNoBoot;
    return console.scriptErrors() > 0 ? ClientExitStatus::kScriptError : ClientExitStatus::kFinished;
}

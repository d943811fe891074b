#pragma once
#include <string>
#include <vector>

#include "engine/services/SystemInfo.h"

namespace engine {

enum class RuntimePlatform { Android, IPhonePlayer, OSXPlayer, WindowsPlayer, OSXEditor, WindowsEditor, LinuxPlayer };
const char* ToString(RuntimePlatform value);

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

// The values a real platform reports about the running app; the host (or a test) sets them.
struct ApplicationInfo {
    std::string dataPath;            // on Android the package file's path
    std::string streamingAssetsPath;
    std::string persistentDataPath;  // the app's data directory
    std::string identifier = "com.vqr.client";
    std::string version = "1.0.0";
    RuntimePlatform platform = RuntimePlatform::Android;
    bool isEditor = false;
};

class Application {
public:
    static void Configure(ApplicationInfo info);
    static const ApplicationInfo& Info();

    static const std::string& dataPath() { return Info().dataPath; }
    static const std::string& streamingAssetsPath() { return Info().streamingAssetsPath; }
    static const std::string& persistentDataPath() { return Info().persistentDataPath; }
    static const std::string& identifier() { return Info().identifier; }
    static const std::string& version() { return Info().version; }
    static RuntimePlatform platform() { return Info().platform; }
    static bool isEditor() { return Info().isEditor; }

    // The priority of background loading; the framework keeps it low so frames stay smooth.
    inline static ThreadPriority backgroundLoadingPriority = ThreadPriority::Normal;

    // How the device reaches the internet, as the host (or a test) reports it.
    inline static NetworkReachability internetReachability = NetworkReachability::ReachableViaLocalAreaNetwork;

    // Opening an address is the device's business: the headless engine logs it and keeps it.
    static void OpenURL(const std::string& url);
    static std::vector<std::string> OpenedURLs();
    static void ClearOpenedURLsForTests();

    static int targetFrameRate();
    static void setTargetFrameRate(int rate);

    // Playing while a world runs; focus is the host's (or a test's) to set, and starts out held.
    static bool isPlaying();
    static bool isFocused();
    static void SetFocused(bool focused);

    // Quit is a request: the host loop reads it and ends the run.
    static void Quit();
    static bool IsQuitRequested();
    static void ClearQuitRequest();
};

}  // namespace engine

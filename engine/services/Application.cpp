/*
 * Keeps the app's settings and requests in statics shared by the whole process, not in a World.
 * The host writes them and callers read them back. Only the quit flag is atomic; the other values
 * have no synchronisation here.
 */
#include "engine/services/Application.h"

#include <atomic>

#include "engine/scene/World.h"
#include "engine/services/Debug.h"

namespace engine {
namespace {
// Built on first call, so initialisers of other statics can use it too.
ApplicationInfo& info() {
    static ApplicationInfo value;
    return value;
}
int frameRate = -1;
std::atomic<bool> quitRequested{false};
bool focused = true;
std::vector<std::string>& openedUrls() {
    static std::vector<std::string> urls;
    return urls;
}
}  // namespace

const char* ToString(RuntimePlatform value) {
    switch (value) {
        case RuntimePlatform::Android: return "Android";
        case RuntimePlatform::IPhonePlayer: return "IPhonePlayer";
        case RuntimePlatform::OSXPlayer: return "OSXPlayer";
        case RuntimePlatform::WindowsPlayer: return "WindowsPlayer";
        case RuntimePlatform::OSXEditor: return "OSXEditor";
        case RuntimePlatform::WindowsEditor: return "WindowsEditor";
        case RuntimePlatform::LinuxPlayer: return "LinuxPlayer";
    }
    // Reached by a value outside the enumerators, such as a cast integer.
    return "Unknown";
}

void Application::OpenURL(const std::string& url) {
    Debug::Log("OpenURL: " + url);
    openedUrls().push_back(url);
}
std::vector<std::string> Application::OpenedURLs() { return openedUrls(); }
void Application::ClearOpenedURLsForTests() { openedUrls().clear(); }

// Replaces the whole record: fields left unset return to their defaults, and references from
// Info() now show the new values.
void Application::Configure(ApplicationInfo value) { info() = std::move(value); }
const ApplicationInfo& Application::Info() { return info(); }
int Application::targetFrameRate() { return frameRate; }
void Application::setTargetFrameRate(int rate) { frameRate = rate; }
bool Application::isPlaying() { return World::Current() != nullptr; }
bool Application::isFocused() { return focused; }
void Application::SetFocused(bool value) { focused = value; }
// Only raises the flag, which stays set until ClearQuitRequest.
void Application::Quit() { quitRequested = true; }
bool Application::IsQuitRequested() { return quitRequested; }
void Application::ClearQuitRequest() { quitRequested = false; }

}  // namespace engine

#include "engine/services/Application.h"

#include <atomic>

#include "engine/scene/World.h"

namespace engine {
namespace {
ApplicationInfo& info() {
    static ApplicationInfo value;
    return value;
}
int frameRate = -1;
std::atomic<bool> quitRequested{false};
bool focused = true;
}  // namespace

void Application::Configure(ApplicationInfo value) { info() = std::move(value); }
const ApplicationInfo& Application::Info() { return info(); }
int Application::targetFrameRate() { return frameRate; }
void Application::setTargetFrameRate(int rate) { frameRate = rate; }
bool Application::isPlaying() { return World::Current() != nullptr; }
bool Application::isFocused() { return focused; }
void Application::SetFocused(bool value) { focused = value; }
void Application::Quit() { quitRequested = true; }
bool Application::IsQuitRequested() { return quitRequested; }
void Application::ClearQuitRequest() { quitRequested = false; }

}  // namespace engine

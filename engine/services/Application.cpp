#include "engine/services/Application.h"

#include <atomic>

namespace engine {
namespace {
ApplicationInfo& info() {
    static ApplicationInfo value;
    return value;
}
int frameRate = -1;
std::atomic<bool> quitRequested{false};
}  // namespace

void Application::Configure(ApplicationInfo value) { info() = std::move(value); }
const ApplicationInfo& Application::Info() { return info(); }
int Application::targetFrameRate() { return frameRate; }
void Application::setTargetFrameRate(int rate) { frameRate = rate; }
void Application::Quit() { quitRequested = true; }
bool Application::IsQuitRequested() { return quitRequested; }
void Application::ClearQuitRequest() { quitRequested = false; }

}  // namespace engine

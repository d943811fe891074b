#pragma once

namespace engine {

namespace SleepTimeout {
constexpr int NeverSleep = -1;
constexpr int SystemSetting = -2;
}  // namespace SleepTimeout

// The device screen: size and density are reported by the host; the rest are settings the
// framework writes and tests read back.
struct Screen {
    inline static int width = 1280;
    inline static int height = 720;
    inline static float dpi = 320;
    inline static bool fullScreen = false;
    inline static int sleepTimeout = SleepTimeout::SystemSetting;
};

}  // namespace engine

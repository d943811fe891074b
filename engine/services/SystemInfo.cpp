/*
 * Maps device enum values to fixed names, with the fallback name also covering values outside the
 * enum.
 */
#include "engine/services/SystemInfo.h"

namespace engine {

const char* ToString(DeviceType value) {
    switch (value) {
        case DeviceType::Handheld: return "Handheld";
        case DeviceType::Console: return "Console";
        case DeviceType::Desktop: return "Desktop";
        // Reached by Unknown itself and by a new enumerator that has no case yet, so add its case
        // along with it.
        default: return "Unknown";
    }
}

const char* ToString(GraphicsDeviceType value) {
    switch (value) {
        case GraphicsDeviceType::OpenGLES3: return "OpenGLES3";
        case GraphicsDeviceType::Vulkan: return "Vulkan";
        default: return "Null";
    }
}

const char* ToString(NPOTSupport value) {
    switch (value) {
        case NPOTSupport::Restricted: return "Restricted";
        case NPOTSupport::Full: return "Full";
        default: return "None";
    }
}

}  // namespace engine

/*
 * Holds a description of the device as process-wide variables, plus the enums it uses and their
 * conversion to text. The inline statics give one shared copy across all source files, so a test's
 * change is seen by every later reader until it is set back. Nothing here locks, so values should
 * be changed only while no other thread reads them.
 */
#pragma once
#include <algorithm>
#include <string>
#include <vector>

#include "engine/pipeline/RenderTextureDescriptor.h"

namespace engine {

enum class DeviceType { Unknown, Handheld, Console, Desktop };
enum class GraphicsDeviceType { Null, OpenGLES3, Vulkan };
enum class NPOTSupport { None, Restricted, Full };
enum class ThreadPriority { Low, BelowNormal, Normal, High };

// What the device reports about itself; headless defaults that tests may replace.
struct SystemInfo {
    inline static std::string deviceModel = "headless";
    inline static DeviceType deviceType = DeviceType::Handheld;
    inline static std::string operatingSystem = "Linux";
    inline static std::string deviceUniqueIdentifier = "00000000-0000-0000-0000-000000000000";
    inline static GraphicsDeviceType graphicsDeviceType = GraphicsDeviceType::Null;
    inline static std::string graphicsDeviceName = "headless";
    inline static std::string graphicsDeviceVersion = "none";
    inline static int graphicsMemorySize = 0;
    inline static bool graphicsMultiThreaded = false;
    inline static int graphicsShaderLevel = 0;
    inline static int maxTextureSize = 4096;
    inline static bool supportsImageEffects = true;
    inline static bool supportsComputeShaders = false;
    inline static bool supportsGyroscope = false;
    inline static NPOTSupport npotSupport = NPOTSupport::Full;
    inline static int processorCount = 1;
    inline static int processorFrequency = 0;
    inline static std::string processorType = "unknown";
    inline static int systemMemorySize = 4096;
    // Render-texture formats the device cannot render into; every format renders here unless a
    // test says otherwise.
    inline static std::vector<RenderTextureFormat> unsupportedRenderTextureFormats;
    // Searches the list of exceptions, so an empty list means that each format is supported. With
    // one format listed, that format gives false and the others still give true.
    static bool SupportsRenderTextureFormat(RenderTextureFormat format) {
        return std::find(unsupportedRenderTextureFormats.begin(), unsupportedRenderTextureFormats.end(), format) ==
               unsupportedRenderTextureFormats.end();
    }
};

// The results are string literals: they stay valid for the whole run and must not be freed.
const char* ToString(DeviceType value);
const char* ToString(GraphicsDeviceType value);
const char* ToString(NPOTSupport value);

}  // namespace engine

/*
 * Reports login stages to the SDK, but only during a first run. IsFirstStart decides this once
 * from the stored version and remembers it; LogGameLoginEvent then sends the bare description or a
 * JSON record of device facts with the description added. The facts are gathered on the first full
 * report and reused.
 */
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "core/VQRUtils.h"
#include "engine/services/Application.h"
#include "engine/services/Debug.h"
#include "engine/services/PlayerPrefs.h"
#include "engine/services/Screen.h"
#include "engine/services/SystemInfo.h"
#include "platform/VQRSDK.h"

namespace {

// Written by the upgrade reconciliation once a version has been installed.
constexpr const char* kVersionKey = "__version__";

// 0 not yet known, 1 first run, -1 a later run.
int isFirstStart_ = 0;
// Insertion order is kept, so the device facts come first and stageDesc last.
nlohmann::ordered_json systemInfo_ = nlohmann::ordered_json::object();
bool initSystemInfo_ = false;

void addDeviceFacts(nlohmann::ordered_json& info) {
    using engine::SystemInfo;
    info["operatingSystem"] = SystemInfo::operatingSystem;
    info["processorCount"] = SystemInfo::processorCount;
    info["processorFrequency"] = SystemInfo::processorFrequency;
    info["processorType"] = SystemInfo::processorType;
    info["systemMemorySize"] = SystemInfo::systemMemorySize;
    info["graphicsDeviceName"] = SystemInfo::graphicsDeviceName;
    info["graphicsDeviceVersion"] = SystemInfo::graphicsDeviceVersion;
    info["graphicsMemorySize"] = SystemInfo::graphicsMemorySize;
    info["maxTextureSize"] = SystemInfo::maxTextureSize;
    info["graphicsShaderLevel"] = SystemInfo::graphicsShaderLevel;
    info["supportsComputeShaders"] = SystemInfo::supportsComputeShaders ? 1 : 0;
    info["platform"] = engine::ToString(engine::Application::platform());
    info["dpi"] = static_cast<double>(engine::Screen::dpi);
}

// Texts from the device or the scripts may hold bytes that are not UTF-8.
std::string compactText(const nlohmann::ordered_json& record) {
    // Indent -1 gives a single line. The replace handler substitutes invalid bytes, where the
    // default handler would throw.
    return record.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace

bool VQRUtils::IsFirstStart() {
    // Remembering the answer matters: once the version is stored during this run, a fresh lookup
    // would say it is a later run and the remaining stages would go unreported.
    if (isFirstStart_ == 0) isFirstStart_ = engine::PlayerPrefs::GetString(kVersionKey, "").empty() ? 1 : -1;
    return isFirstStart_ == 1;
}

void VQRUtils::LogGameLoginEvent(const std::string& desc, int stageId, bool simple) {
    if (!IsFirstStart()) return;
    std::string text = desc;
    if (!simple) {
        if (!initSystemInfo_) {
            addDeviceFacts(systemInfo_);
            initSystemInfo_ = true;
        }
        // Overwrites the description of the previous stage in the shared record, so each report
        // carries only its own.
        systemInfo_["stageDesc"] = desc;
        text = compactText(systemInfo_);
    }
    engine::Debug::Log("LogGameLoginEvent:" + text);
    VQRSDK* sdk = VQRSDK::Instance();
    // The text is already in the debug log by the time a missing SDK object throws.
    if (sdk == nullptr) throw std::logic_error("VQRSDK.Instance is missing from the scene");
    sdk->LogGameLoginEvent(text, stageId, engine::Application::version());
}

// Clears the remembered run state together with the device facts, so the next call reads both
// afresh.
void VQRUtils::ResetLoginEventsForTests() {
    isFirstStart_ = 0;
    systemInfo_ = nlohmann::ordered_json::object();
    initSystemInfo_ = false;
}

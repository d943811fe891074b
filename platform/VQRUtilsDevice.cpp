/*
 * Answers questions about the device and the clock, and passes quitting and copying on to the SDK
 * object and the engine's clipboard.
 */
#include <cmath>

#include "core/VQRUtils.h"
#include "engine/services/Application.h"
#include "engine/services/Clipboard.h"
#include "engine/services/Screen.h"
#include "platform/EpochTime.h"
#include "platform/VQRSDK.h"

namespace {

constexpr double kPadInches = 7.0;

}  // namespace

bool VQRUtils::Is32Bit() { return sizeof(void*) == 4; }
bool VQRUtils::Is64Bit() { return sizeof(void*) == 8; }

// Compares the screen diagonal in inches with kPadInches: 1920 by 1200 pixels at 320 dpi is about
// 7.1 inches and counts as a pad, 2400 by 1080 at 400 dpi is about 6.6 and does not.
bool VQRUtils::IsPad() {
    const double dpi = engine::Screen::dpi;
    // Avoids dividing by zero; an unknown density counts as a pad. The negated test also catches
    // NaN.
    if (!(dpi > 0)) return true;
    const double width = engine::Screen::width;
    const double height = engine::Screen::height;
    return std::sqrt(width * width + height * height) / dpi >= kPadInches;
}

void VQRUtils::QuitGame() {
    VQRSDK* sdk = VQRSDK::Instance();
    if (sdk == nullptr) throw std::logic_error("VQRSDK.Instance is missing from the scene");
    sdk->QuitGame();
}

std::int64_t VQRUtils::TimeStamp() { return epochtime::SecondsRoundedHalfEven(epochtime::NowMicroseconds()); }

std::string VQRUtils::GetNowTicks() { return std::to_string(epochtime::Milliseconds(epochtime::NowMicroseconds())); }

int VQRUtils::GetNetworkStatus() {
    switch (engine::Application::internetReachability) {
        case engine::NetworkReachability::NotReachable: return 0;
        case engine::NetworkReachability::ReachableViaLocalAreaNetwork: return 1;
        case engine::NetworkReachability::ReachableViaCarrierDataNetwork: return 2;
    }
    // Reached only for a value outside the three listed.
    return 3;
}

void VQRUtils::CopyToClipboard(const std::string& s) { engine::Clipboard::systemCopyBuffer = s; }

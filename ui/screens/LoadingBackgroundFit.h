#pragma once
#include <optional>
#include <string>

#include "engine/math/Vector2.h"

// Where the loading screen's background (art of 2400 x 1360 around a safe area of 1810 x 1080)
// and logo go on a UI root of W x H canvas units: wide roots fit the background's height to the
// safe area's, narrower ones its width; very wide roots widen the side masks, and roots wider
// than 2160 move the logo and the version label 80 units apart.
struct LoadingBackgroundFit {
    static constexpr float kSafeAspect = 1.675926f;     // 1810 / 1080
    static constexpr float kSafeHeightShare = 0.7941176f;  // 1080 / 1360
    static constexpr float kArtAspect = 1.7647059f;     // 2400 / 1360
    static constexpr float kSafeWidthShare = 0.75416666f;  // 1810 / 2400
    static constexpr float kWideMaskAspect = 2.0f;
    static constexpr float kMaskOverlap = 225;
    static constexpr float kLogoShiftWidth = 2160;
    static constexpr float kLogoShift = 80;

    engine::Vector2 background;
    // The width of the left and of the right mask, when they change.
    std::optional<float> sideMask;
    bool shiftLogo = false;

    // Nothing for a root without area: its ratio has no meaning.
    static std::optional<LoadingBackgroundFit> For(float width, float height);
};

// The logo texture of a game language; Simplified Chinese shows the Traditional one.
std::string LoadingLogoPath(const std::string& gameLang);

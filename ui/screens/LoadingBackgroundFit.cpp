/*
 * Works out the loading screen's layout from the root's width and height alone, without touching
 * the scene.
 */
#include "ui/screens/LoadingBackgroundFit.h"

std::optional<LoadingBackgroundFit> LoadingBackgroundFit::For(float width, float height) {
    // Written as negated comparisons so that NaN is turned away along with zero and negative
    // sizes.
    if (!(width > 0) || !(height > 0)) return std::nullopt;
    LoadingBackgroundFit fit;
    const float ratio = width / height;
    if (ratio >= kSafeAspect) {
        // For 2400 x 1080 the height becomes 1360, the width 2400, and sideMask 225.
        fit.background.y = height / kSafeHeightShare;
        fit.background.x = fit.background.y * kArtAspect;
        if (ratio > kWideMaskAspect) fit.sideMask = (width - fit.background.x) * 0.5f + kMaskOverlap;
    } else {
        fit.background.x = width / kSafeWidthShare;
        fit.background.y = fit.background.x / kArtAspect;
    }
    fit.shiftLogo = width > kLogoShiftWidth;
    return fit;
}

std::string LoadingLogoPath(const std::string& gameLang) {
    return std::string("Textures/logo/logo_qd_loading_") + (gameLang == "zh_cn" ? "zh_tw" : gameLang);
}

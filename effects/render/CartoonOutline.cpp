/*
 * Adds or removes a renderer feature, recognised by its name alone. Start fetches the renderer
 * data that OnEnable and OnDisable work on; while it is null, both do nothing.
 */
#include "effects/render/CartoonOutline.h"

#include <algorithm>

#include "effects/render/EdgeDetectRenderFeature.h"
#include "effects/render/UrpSetting.h"

void CartoonOutline::Start() {
    const auto asset = UrpSetting::GetUrpAsset();
    rendererData = asset ? asset->GetRenderData(0) : nullptr;
}

void CartoonOutline::OnEnable() {
    if (!rendererData) return;
    auto& features = rendererData->rendererFeatures;
    // The list may hold null entries, so each is tested before its name is read.
    const bool present = std::any_of(features.begin(), features.end(),
                                     [](const auto& feature) { return feature && feature->name() == kFeatureName; });
    if (present) return;
    auto feature = std::make_shared<EdgeDetectRenderFeature>();
    feature->setName(kFeatureName);
    features.push_back(std::move(feature));
    rendererData->SetDirty();
}

void CartoonOutline::OnDisable() {
    if (!rendererData) return;
    auto& features = rendererData->rendererFeatures;
    // Runs from the back so that an erase doesn't shift entries still to be visited; testing
    // before the decrement keeps the unsigned index from wrapping on an empty list.
    for (size_t i = features.size(); i-- > 0;) {
        if (features[i] && features[i]->name() == kFeatureName) features.erase(features.begin() + static_cast<long>(i));
    }
    rendererData->SetDirty();
}

/*
 * Runs the loading screen. Init waits a frame, then Open shows the content, puts in the stored
 * background and fits the layout to the parent's rectangle. Progress takes two routes: one
 * SetProgress sets the bar directly, the other only stores a target and a step that Update follows
 * frame by frame, writing the percentage as it goes. Missing elements are skipped throughout.
 */
#include "ui/screens/UILoading.h"

#include <algorithm>

#include <fmt/format.h>

#include "core/VQRCo.h"
#include "core/VQRUtils.h"
#include "engine/canvas/RawImage.h"
#include "engine/canvas/Text.h"
#include "engine/math/Mathf.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Time.h"
#include "engine/services/PlayerPrefs.h"
#include "resources/ResManager.h"
#include "resources/binders/ResCache.h"
#include "ui/dialogs/DialogParts.h"
#include "ui/screens/LoadingBackgroundFit.h"
#include "ui/screens/ScreenFields.h"

namespace {

// Null both when the path finds nothing and when the node is not a RectTransform.
engine::RectTransform* rectAt(const engine::Component& owner, const char* path) {
    engine::Transform* node = owner.transform()->Find(path);
    return node != nullptr ? dynamic_cast<engine::RectTransform*>(node) : nullptr;
}

// The size of a rectangle as its own, whatever its anchors stretch over.
void setSize(engine::RectTransform& rect, engine::Vector2 size) {
    // Size delta is what a rectangle adds to the span between its anchors, so that span is taken
    // off. With anchors 0 to 1 in a parent 1920 wide, a width of 2400 needs a delta of 480.
    const auto* parent = dynamic_cast<const engine::RectTransform*>(rect.parent());
    const engine::Vector2 span = parent != nullptr ? engine::Vector2{parent->rect().width, parent->rect().height}
                                                   : engine::Vector2{};
    rect.setSizeDelta({size.x - (rect.anchorMax().x - rect.anchorMin().x) * span.x,
                       size.y - (rect.anchorMax().y - rect.anchorMin().y) * span.y});
}

void setWidth(engine::RectTransform& rect, float width) { setSize(rect, {width, rect.rect().height}); }

void moveX(engine::RectTransform* rect, float by) {
    if (rect != nullptr) rect->setAnchoredPosition(rect->anchoredPosition() + engine::Vector2{by, 0});
}

}  // namespace

// A second Init within the frame replaces the first wait by its name.
void UILoading::Init() {
    // The wait captures a Ref, so a screen destroyed before the frame passes is not opened.
    VQRCo::WaitForFrame(1, [screen = engine::Ref<UILoading>(this)] {
        if (UILoading* loading = screen.get()) loading->Open();
    }, kOpenWait);
}

void UILoading::Open() {
    if (engine::Transform* content = transform()->Find("content")) content->gameObject()->SetActive(true);
    ShowStoredBackground();
    FitBackground();
}

void UILoading::ShowStoredBackground() {
    const std::string path = engine::PlayerPrefs::GetString(kStoredBackgroundKey);
    // A stored path that is not a local asset leaves the template's own background in place.
    if (path.empty() || !ResManager::IsLocalAsset(path)) return;
    engine::Transform* background = transform()->Find("content/bg");
    if (background != nullptr) ResCache::SetRawImage(background->gameObject()->GetComponent<engine::RawImage>(), path);
}

void UILoading::FitBackground() {
    // The fit is measured on the parent, so the screen must already be under its UI root when this
    // runs.
    const auto* root = dynamic_cast<const engine::RectTransform*>(transform()->parent());
    if (root == nullptr) return;
    const auto fit = LoadingBackgroundFit::For(root->rect().width, root->rect().height);
    if (!fit) return;
    // The background is sized before the masks, which are its children: setWidth works from the
    // parent's current rectangle.
    if (engine::RectTransform* background = rectAt(*this, "content/bg")) setSize(*background, fit->background);
    if (fit->sideMask) {
        for (const char* mask : {"content/bg/mask_left", "content/bg/mask_right"}) {
            if (engine::RectTransform* rect = rectAt(*this, mask)) setWidth(*rect, *fit->sideMask);
        }
    }
    engine::RectTransform* logo = rectAt(*this, "content/logo");
    if (logo != nullptr) {
        ResCache::SetRawImage(logo->gameObject()->GetComponent<engine::RawImage>(),
                              LoadingLogoPath(VQRUtils::GetGameLang()));
    }
    if (fit->shiftLogo) {
        // The logo moves right and the version label left, each from its present position.
        moveX(logo, LoadingBackgroundFit::kLogoShift);
        engine::Text* version = VersionLabel.Get(*this);
        moveX(version != nullptr ? dynamic_cast<engine::RectTransform*>(version->transform()) : nullptr,
              -LoadingBackgroundFit::kLogoShift);
    }
}

void UILoading::SetVersionLabel(const std::string& text) { dialogparts::SetText(VersionLabel, *this, text); }
void UILoading::SetMessageLabel(const std::string& text) { dialogparts::SetText(MessageLabel, *this, text); }
void UILoading::SetProgressLabel(const std::string& text) { dialogparts::SetText(ProgressLabel, *this, text); }
void UILoading::SetConfigLabel(const std::string& text) { dialogparts::SetText(ConfigLabel, *this, text); }

void UILoading::SetProgress(float progress, bool notify) {
    _progress = progress;
    _progressNotify = notify;
    // The bar now equals a target within [0, 1], so Update returns early and leaves the progress
    // label as it was.
    if (ProgressBar* bar = ProgressSlider.Get(*this)) bar->setValue(progress);
}

void UILoading::SetProgress(float progress, float step, bool notify) {
    // The bar is left alone here; Update moves it from its present value.
    _progress = progress;
    _progressStep = step;
    _progressNotify = notify;
}

void UILoading::PlayParticleAll(bool play) {
    for (engine::ParticleSystem* system : gameObject()->GetComponentsInChildren<engine::ParticleSystem>(true)) {
        if (play) {
            system->Play(true);
        } else {
            system->Stop(true);
        }
    }
}

void UILoading::Update() {
    ProgressBar* bar = ProgressSlider.Get(*this);
    // Without a bar there is no current value to glide from, so the percentage label is not
    // updated either.
    if (bar == nullptr) return;
    float value = bar->value();
    const float target = _progress;
    // Within the last 0.1 the step becomes the remaining gap, and is taken anew each frame: at
    // 0.45 with target 0.5 the speed is 0.05 per second, and it keeps falling as the gap closes.
    // Targets from 0.99 up keep their speed.
    if (target - value > 0 && target < kRunThrough && target - value < kSlowGap) _progressStep = target - value;
    if (engine::Mathf::Approximately(value, target)) return;
    const float step = _progressStep * engine::Time::deltaTime();
    // The min stops the glide at the target instead of passing it. A positive step with the target
    // below the value lands on the target at once; the max below mirrors this for negative steps.
    if (_progressStep > 0) value = std::min(value + step, target);
    if (_progressStep < 0) value = std::max(value + step, target);
    bar->setValue(value);
    char digits[32];
    // format_to_n writes no terminator, so the text is taken up to written.out. A value of 0.4567
    // reads 45.7%.
    const auto written = fmt::format_to_n(digits, sizeof digits - 1, "{:.1f}%", value * 100);
    // Assigning into the member lets its storage be used again from frame to frame.
    _progressText.assign(digits, written.out);
    SetProgressLabel(_progressText);
}

engine::Component* UILoading::CloneOnto(engine::GameObject& target) const {
    return screenfields::Clone(*this, target);
}

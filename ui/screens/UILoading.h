#pragma once
#include <string>

#include "engine/templates/TreeRef.h"
#include "ui/screens/ProgressBar.h"
#include "ui/screens/UIBase.h"

namespace engine {
class Text;
}

// The loading screen: version, message, progress and configuration labels, a bar that glides
// toward its target, a background fitted to the root's shape (or the one the scripts stored),
// and the logo of the game language. Its body ("content") appears one frame after it opens.
class UILoading : public UIBase {
    ENGINE_COMPONENT_TYPE(UILoading)
public:
    static constexpr const char* kOpenWait = "__UI_LOADING__";
    static constexpr const char* kStoredBackgroundKey = "CURRENT_LOADING_BG";
    // The glide slows down over its last tenth, unless it runs to the end.
    static constexpr float kSlowGap = 0.1f;
    static constexpr float kRunThrough = 0.99f;

    engine::TreeRef<engine::Text> VersionLabel;
    engine::TreeRef<engine::Text> MessageLabel;
    engine::TreeRef<engine::Text> ProgressLabel;
    engine::TreeRef<engine::Text> ConfigLabel;
    engine::TreeRef<ProgressBar> ProgressSlider;
    float _progress = 0;
    float _progressStep = 0;
    bool _progressNotify = false;

    template <class Visit>
    static void VisitFields(Visit&& visit) {
        visit("VersionLabel", &UILoading::VersionLabel);
        visit("MessageLabel", &UILoading::MessageLabel);
        visit("ProgressLabel", &UILoading::ProgressLabel);
        visit("ConfigLabel", &UILoading::ConfigLabel);
        visit("ProgressSlider", &UILoading::ProgressSlider);
    }

    void Init();
    void SetVersionLabel(const std::string& text);
    void SetMessageLabel(const std::string& text);
    void SetProgressLabel(const std::string& text);
    void SetConfigLabel(const std::string& text);
    // The bar's value at once; it becomes the target too, so the glide leaves it there.
    void SetProgress(float progress, bool notify);
    // The target and the speed toward it, in value units per second.
    void SetProgress(float progress, float step, bool notify);
    void SetSortingOrder() {}
    // Plays or stops every particle system of the screen, inactive ones included.
    void PlayParticleAll(bool play);

    void Update() override;
    Component* CloneOnto(engine::GameObject& target) const override;

private:
    void Open();
    void ShowStoredBackground();
    void FitBackground();

    std::string _progressText;
};

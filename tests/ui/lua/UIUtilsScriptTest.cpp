#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/VQRCore.h"
#include "core/VQRUtils.h"
#include "engine/scene/GameObject.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/WidgetSlider.h"
#include "tests/support/TableFont.h"
#include "tests/ui/lua/UIScriptHost.h"
#include "ui/arabic/ArabicLabels.h"

namespace {

using Strings = std::vector<std::string>;

using UIUtilsScript = uitest::UIScriptHostTest;

TEST_F(UIUtilsScript, SliderDelegatesAreAddedOnceAndOneShotsRunOnce) {
    auto* slider = engine::GameObject::Create("slider")->AddComponent<engine::WidgetSlider>();
    ASSERT_TRUE(Run(R"lua(
        local slider = GameObject.Find("slider"):GetComponent("WidgetSlider")
        local changed = function() Notes.Add("changed " .. slider.value) end
        VQRUtils.AddEventDelegate(slider.onChange, changed)
        VQRUtils.AddEventDelegate(slider.onChange, changed)
        VQRUtils.AddEventDelegate(slider.onChange, function() Notes.Add("once") end, true)
        VQRUtils.AddUISliderDragFinish(slider, function(...) Notes.Add("finished " .. select("#", ...)) end)
        VQRUtils.AddUISliderDragFinish(slider, function() Notes.Add("second") end)
        slider.value = 0.5
        slider.value = 0.25
        Notes.Add(tostring(slider.onChange.Count))
    )lua"));
    slider->OnPress(true);
    slider->OnPress(false);
    EXPECT_EQ(hosttest::notes(), (Strings{"changed 0.5", "once", "changed 0.25", "1", "finished 0", "second"}));
    EXPECT_EQ(Errors(), Strings{});
}

TEST_F(UIUtilsScript, TheHelpersAnswerScriptsWithTheirValues) {
    engine::GameObject* root = engine::GameObject::Create("root");
    engine::GameObject::Create("deep", engine::GameObject::Create("mid", root->transform())->transform());
    ASSERT_TRUE(Run(R"lua(
        local root = GameObject.Find("root")
        Notes.Add(tostring(VQRUtils.MaxInt))
        Notes.Add(VQRUtils.FindDeepChild(root, "deep").gameObject.name)
        Notes.Add(tostring(VQRUtils.FindChild(root, "deep")))
        Notes.Add(tostring(VQRUtils.GetMaxTargetDepth(root)))
        Notes.Add(tostring(VQRUtils.ThreeTo2dPosByWorldPos(nil, nil, nil, 1, 2, 3)))
        VQRUtils.defaultDarkColor = {r = 0.5, g = 0.5, b = 0.5, a = 1}
        Notes.Add(tostring(VQRUtils.defaultDarkColor.r))
        Notes.Add(tostring(VQRUtils.IsFingerOverUI()))
    )lua"));
    EXPECT_EQ(hosttest::notes(), (Strings{"2147483647", "deep", "nil", "-1", "nil", "0.5", "false"}));
    EXPECT_EQ(Errors(), Strings{});
    VQRUtils::defaultDarkColor = {0.6f, 0.6f, 0.6f, 1};
}

TEST_F(UIUtilsScript, ArabicTextSetOnALabelIsReadBackInDisplayOrder) {
    InstallArabicLabels();
    VQRCore::IsArabic = true;
    auto* label = engine::GameObject::Create("title")->AddComponent<engine::Label>();
    label->font = testsupport::TableFont();
    label->width = 400;
    label->AutoFixArabic = true;
    ASSERT_TRUE(Run(R"lua(GameObject.Find("title"):GetComponent("Label").text = "\217\132\216\167 123")lua"));
    label->UpdateGeometry();
    ASSERT_TRUE(Run(R"lua(
        local label = GameObject.Find("title"):GetComponent("Label")
        Notes.Add(label.processedText)
        Notes.Add(BidiInterface.GetDisplay(label.text, BidiInterface.GetBaseLevel(label.text)))
    )lua"));
    VQRCore::IsArabic = false;
    engine::Widget::rightToLeftLanguage = nullptr;
    engine::Label::direction = {};
    // Lam then alef becomes the one lam-alef ligature, shown after the number.
    EXPECT_EQ(hosttest::notes(), (Strings{"123 \uFEFB", "123 \uFEFB"}));
    EXPECT_EQ(Errors(), Strings{});
}

}  // namespace

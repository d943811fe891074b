/*
 * Checks the static helper functions that scripts call for head images, slider callbacks, object
 * lookup and Arabic text. The head image tests write a small PNG to the data directory, load it
 * through a helper and inspect the resulting atlas or texture pixel by pixel. The others call the
 * helpers from Lua and compare the notes with expected strings. Some of these helpers change
 * static state, so the tests that touch it restore it before they end.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/VQRCore.h"
#include "core/VQRUtils.h"
#include "engine/images/TexturePixels.h"
#include "engine/pipeline/ShaderProperty.h"
#include "engine/scene/GameObject.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/WidgetInput.h"
#include "engine/widgets/SpriteWidget.h"
#include "engine/widgets/TextureWidget.h"
#include "engine/widgets/WidgetAtlas.h"
#include "engine/widgets/WidgetSlider.h"
#include "resources/web/WebAtlas.h"
#include "resources/web/WebManager.h"
#include "resources/web/WebTexture.h"
#include "tests/support/EncodedImages.h"
#include "tests/support/TableFont.h"
#include "tests/support/TestFiles.h"
#include "tests/ui/lua/UIScriptHost.h"
#include "ui/arabic/ArabicLabels.h"

namespace {

using Strings = std::vector<std::string>;

using UIUtilsScript = uitest::UIScriptHostTest;

// A widget-kit sprite "head" and texture "photo", and a 3 x 2 avatar file in the data directory
// whose top-left pixel is half transparent.
class HeadImagesScript : public uitest::UIScriptHostTest {
protected:
    // The base SetUp comes first because the script at the end needs a running host. That script
    // stores head and photo as Lua globals, which the tests use in their own Run calls.
    void SetUp() override {
        UIScriptHostTest::SetUp();
        std::vector<std::uint8_t> pixels;
        // Six RGBA pixels, row by row from the top: index 0 is the top-left one and gets alpha
        // 128, the other five get 255.
        for (int i = 0; i < 6; ++i) pixels.insert(pixels.end(), {200, 0, 0, static_cast<std::uint8_t>(i == 0 ? 128 : 255)});
        const std::vector<std::uint8_t> png = testsupport::EncodePng(3, 2, 4, pixels);
        // Scripts name this file relative to the data directory, as "avatars/a.png".
        testsupport::WriteFile(dir.path() / "data/avatars/a.png", std::string(png.begin(), png.end()));
        sprite = engine::GameObject::Create("head")->AddComponent<engine::SpriteWidget>();
        texture = engine::GameObject::Create("photo")->AddComponent<engine::TextureWidget>();
        ASSERT_TRUE(Run(R"lua(
            head = GameObject.Find("head"):GetComponent("SpriteWidget")
            photo = GameObject.Find("photo"):GetComponent("TextureWidget")
        )lua"));
    }
    // The web caches are static, and BadArgumentsChangeNothing expects to find them empty, so they
    // are reset after each test while the host is still up.
    void TearDown() override {
        WebManager::Reset();
        UIScriptHostTest::TearDown();
    }
    // Gives null both when the widget has no main texture and when that texture is not a
    // Texture2D, so tests assert on it before reading pixels.
    const engine::Texture2D* shown() const { return dynamic_cast<const engine::Texture2D*>(texture->mainTexture().get()); }

    engine::SpriteWidget* sprite = nullptr;
    engine::TextureWidget* texture = nullptr;
};

TEST_F(HeadImagesScript, AnAvatarFileLandsOnTheSpriteAndTheTextureWithItsAlpha) {
    ASSERT_TRUE(Run(R"lua(
        VQRUtils.SetHeadIcon(head, "avatars/a.png", "head_7")
        VQRUtils.SetHeadTexture(photo, "avatars/a.png", "photo_7")
        Notes.Add(head.spriteName)
    )lua"));
    EXPECT_EQ(hosttest::notes(), Strings{"head_7"});
    ASSERT_NE(sprite->atlas.get(), nullptr);
    // The atlas is a component on the sprite's own object, and its single entry covers the whole 3
    // x 2 picture under the name the script passed.
    EXPECT_EQ(sprite->atlas.get(), sprite->gameObject()->GetComponent<engine::WidgetAtlas>());
    EXPECT_EQ(sprite->atlas->sprites, (std::vector<engine::WidgetSprite>{{"head_7", 0, 0, 3, 2}}));
    const auto* atlasTexture = dynamic_cast<const engine::Texture2D*>(
        sprite->atlas->material->GetTexture(engine::ShaderProperty::ToID("_MainTex")));
    ASSERT_NE(atlasTexture, nullptr);
    // Pixel rows count from the bottom, so in a picture two rows high the file's top-left pixel is
    // at (0, 1).
    EXPECT_EQ(engine::TexturePixels::GetPixel32(*atlasTexture, 0, 1).a, 128);
    ASSERT_NE(shown(), nullptr);
    EXPECT_EQ(shown()->name(), "photo_7");
    EXPECT_EQ(engine::TexturePixels::GetPixel32(*shown(), 0, 1), (engine::Color32{200, 0, 0, 128}));
    EXPECT_EQ(Errors(), Strings{});
}

// An absent widget or a file that cannot be shown changes nothing quietly, as for the other
// helpers; a wrong kind of argument is reported to the error handler by name.
TEST_F(HeadImagesScript, BadArgumentsChangeNothing) {
    // The widget is missing in the first two calls. The third names a file that was not written,
    // and the fourth uses a path that climbs out of the data directory. None of them leaves an
    // error.
    EXPECT_TRUE(Run(R"lua(
        VQRUtils.SetHeadIcon(nil, "avatars/a.png", "head_7")
        VQRUtils.SetHeadTexture(nil, "avatars/a.png", "photo_7")
        VQRUtils.SetHeadIcon(head, "avatars/none.png", "head_7")
        VQRUtils.SetHeadTexture(photo, "../a.png", "photo_7")
        VQRUtils.SetHeadIcon(head, "avatars/a.png", "")
    )lua"));
    EXPECT_EQ(Errors(), Strings{});
    EXPECT_TRUE(Run(R"lua(VQRUtils.SetHeadIcon(photo, "avatars/a.png", "head_7"))lua"));
    // The first two arguments are swapped here. The error checked below is about the second one,
    // where a string was expected and the texture widget was found.
    EXPECT_TRUE(Run(R"lua(VQRUtils.SetHeadTexture("avatars/a.png", photo, "photo_7"))lua"));
    const Strings errors = Errors();
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("to 'VQRUtils.SetHeadIcon' (SpriteWidget expected, got TextureWidget)"), std::string::npos)
        << errors[0];
    EXPECT_NE(errors[1].find("to 'VQRUtils.SetHeadTexture' (string expected, got TextureWidget)"), std::string::npos)
        << errors[1];
    EXPECT_EQ(sprite->atlas.get(), nullptr);
    EXPECT_EQ(sprite->spriteName, "");
    EXPECT_EQ(texture->mainTexture(), nullptr);
    // Zero cached entries in both caches shows that the refused calls did not load the good file
    // on the side.
    EXPECT_EQ(WebAtlas::CachedCount() + WebTexture::CachedCount(), 0u);
}

TEST_F(UIUtilsScript, SliderDelegatesAreAddedOnceAndOneShotsRunOnce) {
    auto* slider = engine::GameObject::Create("slider")->AddComponent<engine::WidgetSlider>();
    // The same function is added twice but kept once, while the delegate added with true is
    // dropped after its first run. Setting 0.5 gives "changed 0.5" and "once"; setting 0.25 gives
    // just "changed 0.25", and Count is then 1.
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
    // A press followed by a release ends a drag. Both finish handlers run, in the order they were
    // added, and the first one counts zero arguments.
    slider->OnPress(true);
    slider->OnPress(false);
    EXPECT_EQ(hosttest::notes(), (Strings{"changed 0.5", "once", "changed 0.25", "1", "finished 0", "second"}));
    EXPECT_EQ(Errors(), Strings{});
}

TEST_F(UIUtilsScript, TheHelpersAnswerScriptsWithTheirValues) {
    engine::GameObject* root = engine::GameObject::Create("root");
    // Builds root/mid/deep, so "deep" is a grandchild of root: FindDeepChild reaches it, while
    // FindChild gives nil.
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
    // The depth is -1 because no object under root carries a widget, and the position helper
    // answers nil when its three object arguments are nil.
    EXPECT_EQ(hosttest::notes(), (Strings{"2147483647", "deep", "nil", "-1", "nil", "0.5", "false"}));
    EXPECT_EQ(Errors(), Strings{});
    // The colour is a static that the script has just overwritten, so it is set back for later
    // tests.
    VQRUtils::defaultDarkColor = {0.6f, 0.6f, 0.6f, 1};
}

TEST_F(UIUtilsScript, ArabicTextSetOnALabelIsReadBackInDisplayOrder) {
    InstallArabicLabels();
    VQRCore::IsArabic = true;
    auto* label = engine::GameObject::Create("title")->AddComponent<engine::Label>();
    label->font = testsupport::TableFont();
    label->width = 400;
    label->AutoFixArabic = true;
    // The decimal escapes are the UTF-8 bytes of the two letters in reading order, followed by a
    // space and the number.
    ASSERT_TRUE(Run(R"lua(GameObject.Find("title"):GetComponent("Label").text = "\217\132\216\167 123")lua"));
    // Rebuilds the label's geometry so that processedText is up to date when the next script reads
    // it.
    label->UpdateGeometry();
    ASSERT_TRUE(Run(R"lua(
        local label = GameObject.Find("title"):GetComponent("Label")
        Notes.Add(label.processedText)
        Notes.Add(BidiInterface.GetDisplay(label.text, BidiInterface.GetBaseLevel(label.text)))
    )lua"));
    // The language flag and the hooks are global. They are cleared before the expectations, so a
    // failed comparison cannot leave them set for other tests.
    VQRCore::IsArabic = false;
    engine::Widget::rightToLeftLanguage = nullptr;
    engine::WidgetInput::shownText = nullptr;
    engine::Label::direction = {};
    // Lam then alef becomes the one lam-alef ligature, shown after the number.
    EXPECT_EQ(hosttest::notes(), (Strings{"123 \uFEFB", "123 \uFEFB"}));
    EXPECT_EQ(Errors(), Strings{});
}

}  // namespace

/*
 * Tests the loading screen at two levels: the plain calculations behind its layout and logo, and
 * the screen itself opened through UIManager. The calculations are checked with a table of root
 * sizes and need no scene. The screen tests open it on a root of a chosen size, advance a frame so
 * that its body appears, and read sizes, labels and textures by child path. Fixtures for unusual
 * roots differ just in the size they set in their constructor.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "engine/particles/ParticleSystem.h"
#include "engine/services/PlayerPrefs.h"
#include "tests/ui/screens/ScreenFixture.h"
#include "ui/screens/LoadingBackgroundFit.h"
#include "ui/screens/UILoading.h"

namespace {

using screentest::ScreenTest;

// A root of W x H canvas units: the background's size, the side masks' width when they change,
// and whether the logo and the version label move apart.
struct Fit {
    const char* name;
    float width, height;
    float backgroundWidth, backgroundHeight;
    // Empty means that the fit must leave the side masks alone, which is different from asking for
    // a width of zero.
    std::optional<float> sideMask;
    bool shift;
    // Found by the test framework through the argument's type, so a failing row is printed by its
    // name.
    friend void PrintTo(const Fit& f, std::ostream* os) { *os << f.name; }
};

class LoadingBackgroundFitTable : public ::testing::TestWithParam<Fit> {};

TEST_P(LoadingBackgroundFitTable, SizesTheBackgroundForTheRootsShape) {
    const Fit& c = GetParam();
    const auto fit = LoadingBackgroundFit::For(c.width, c.height);
    ASSERT_TRUE(fit.has_value());
    EXPECT_NEAR(fit->background.x, c.backgroundWidth, 0.1f);
    EXPECT_NEAR(fit->background.y, c.backgroundHeight, 0.1f);
    // Presence is compared first and stops the test on a mismatch, so the width below is read when
    // both sides hold one.
    ASSERT_EQ(fit->sideMask.has_value(), c.sideMask.has_value());
    if (c.sideMask) {
        EXPECT_NEAR(*fit->sideMask, *c.sideMask, 0.1f);
    }
    EXPECT_EQ(fit->shiftLogo, c.shift);
}

// The expected sizes follow the width. Below 1810 the 2400 x 1360 background shrinks by width /
// 1810: 1600 / 1810 * 2400 is about 2121.5. Above 2160 the masks get half the excess plus 105:
// (2560 - 2160) / 2 + 105 = 305, and 2161 gives 105.5. The rows at 1809, 1810, 2160 and 2161 pin
// both limits from either side.
INSTANTIATE_TEST_SUITE_P(
    Roots, LoadingBackgroundFitTable,
    ::testing::Values(Fit{"FullHd", 1920, 1080, 2400, 1360, std::nullopt, false},
                      Fit{"UltraWide", 2560, 1080, 2400, 1360, 305, true},
                      Fit{"FourByThree", 1600, 1200, 2121.5f, 1202.2f, std::nullopt, false},
                      Fit{"SafeAreaExactly", 1810, 1080, 2400, 1360, std::nullopt, false},
                      Fit{"JustNarrowerThanTheSafeArea", 1809, 1080, 2398.7f, 1359.2f, std::nullopt, false},
                      Fit{"TwiceAsWideAsHighKeepsTheMasks", 2160, 1080, 2400, 1360, std::nullopt, false},
                      Fit{"WiderThan2160MovesTheLogo", 2161, 1080, 2400, 1360, 105.5f, true}),
    [](const auto& info) { return std::string(info.param.name); });

// A zero or negative side gives an empty result instead of a size, so callers have to check before
// they use it.
TEST(LoadingBackgroundFitTable, ARootWithoutAreaIsNotFitted) {
    EXPECT_FALSE(LoadingBackgroundFit::For(0, 1080).has_value());
    EXPECT_FALSE(LoadingBackgroundFit::For(1920, 0).has_value());
    EXPECT_FALSE(LoadingBackgroundFit::For(0, 0).has_value());
    EXPECT_FALSE(LoadingBackgroundFit::For(-5, 10).has_value());
}

// Just zh_cn is redirected; the other codes here are appended to the path as they are.
TEST(LoadingLogo, SimplifiedChineseShowsTheTraditionalLogo) {
    EXPECT_EQ(LoadingLogoPath("zh_cn"), "Textures/logo/logo_qd_loading_zh_tw");
    EXPECT_EQ(LoadingLogoPath("zh_tw"), "Textures/logo/logo_qd_loading_zh_tw");
    EXPECT_EQ(LoadingLogoPath("en_en"), "Textures/logo/logo_qd_loading_en_en");
    EXPECT_EQ(LoadingLogoPath("ar_ae"), "Textures/logo/logo_qd_loading_ar_ae");
}

// The loading screen from the sample's template on a root of the given size.
class LoadingScreen : public ScreenTest {
protected:
    // Opens the screen and runs the one frame after which its body is visible. Tests that need the
    // state before that frame call ShowLoading themselves.
    UILoading* Open() {
        UILoading* loading = UIManager::ShowLoading();
        if (loading != nullptr) Frames(1);
        return loading;
    }
    static float WidthAt(const UILoading& screen, const char* path) { return RectAt(screen, path)->rect().width; }
    // The placeholder text makes a missing texture show up as a readable mismatch instead of a
    // null access.
    static std::string LogoOf(const UILoading& screen) {
        const auto* logo = Child(screen, "content/logo")->GetComponent<engine::RawImage>();
        return logo->texture() ? logo->texture()->name() : "<none>";
    }
};

TEST_F(LoadingScreen, ItsBodyAppearsAFrameAfterOpeningFittedToAFullHdRoot) {
    UILoading* loading = UIManager::ShowLoading();
    ASSERT_NE(loading, nullptr);
    EXPECT_EQ(loading->transform()->parent(), loadingRoot->transform());
    EXPECT_FALSE(Child(*loading, "content")->activeSelf());
    // The logo's position is noted before the layout frame, since the check is that this frame
    // does not move it on a 1920-wide root.
    const engine::Vector2 logoAt = RectAt(*loading, "content/logo")->anchoredPosition();
    Frames(1);
    EXPECT_TRUE(Child(*loading, "content")->activeSelf());
    EXPECT_NEAR(WidthAt(*loading, "content/bg"), 2400, 0.1f);
    EXPECT_NEAR(RectAt(*loading, "content/bg")->rect().height, 1360, 0.1f);
    EXPECT_EQ(WidthAt(*loading, "content/bg/mask_left"), 0) << "masks untouched";
    EXPECT_EQ(RectAt(*loading, "content/logo")->anchoredPosition(), logoAt);
    EXPECT_EQ(LogoOf(*loading), "logo_qd_loading_en_en");
}

class WideLoadingScreen : public LoadingScreen {
protected:
    // The constructor runs before SetUp, so the new width is already in place when the fixture
    // sets itself up.
    WideLoadingScreen() { screenWidth = 2560; }
};

TEST_F(WideLoadingScreen, WidensTheSideMasksAndMovesTheLogoAndVersionApart) {
    UILoading* loading = UIManager::ShowLoading();
    ASSERT_NE(loading, nullptr);
    const engine::Vector2 logoAt = RectAt(*loading, "content/logo")->anchoredPosition();
    const engine::Vector2 versionAt = RectAt(*loading, "content/version")->anchoredPosition();
    Frames(1);
    EXPECT_NEAR(WidthAt(*loading, "content/bg/mask_left"), 305, 0.1f);
    EXPECT_NEAR(WidthAt(*loading, "content/bg/mask_right"), 305, 0.1f);
    // The top mask shares its parent with the side masks but must keep the background's full width
    // and not take the 305.
    EXPECT_EQ(WidthAt(*loading, "content/bg/mask_top"), WidthAt(*loading, "content/bg")) << "not a side mask";
    // The logo moves 80 units to the right and the version label 80 to the left, each measured
    // from where the template put it.
    EXPECT_EQ(RectAt(*loading, "content/logo")->anchoredPosition().x, logoAt.x + 80);
    EXPECT_EQ(RectAt(*loading, "content/version")->anchoredPosition().x, versionAt.x - 80);
}

class EmptyRootLoadingScreen : public LoadingScreen {
protected:
    // A root without height is the case for which the fit returns nothing, seen here from the
    // screen's side.
    EmptyRootLoadingScreen() { screenHeight = 0; }
};

TEST_F(EmptyRootLoadingScreen, ARootWithoutHeightLeavesTheTemplatesSizes) {
    UILoading* loading = Open();
    ASSERT_NE(loading, nullptr);
    EXPECT_EQ(WidthAt(*loading, "content/bg"), 2400);
    // A division by the zero height would spread NaN into the rectangle, so this is checked apart
    // from the width.
    EXPECT_FALSE(std::isnan(RectAt(*loading, "content/bg")->rect().height));
}

TEST_F(LoadingScreen, SimplifiedChineseLoadsTheTraditionalLogo) {
    // The language is set before opening because the logo is chosen while the screen opens.
    VQRCore::GameLang = "zh_cn";
    UILoading* loading = Open();
    ASSERT_NE(loading, nullptr);
    EXPECT_EQ(LogoOf(*loading), "logo_qd_loading_zh_tw");
}

TEST_F(LoadingScreen, ShowsTheStoredBackgroundOnlyWhenItIsOnTheDevice) {
    const std::string stored = "Textures/logo/logo_qd_loading_zh_tw";
    engine::PlayerPrefs::SetString(UILoading::kStoredBackgroundKey, stored);
    // The marker key is the stored path in lower case with ".bytes" added. While it exists the
    // background counts as not yet downloaded and no texture is assigned.
    engine::PlayerPrefs::SetString("__lazy_web_download__textures/logo/logo_qd_loading_zh_tw.bytes", "{}");
    UILoading* loading = Open();
    ASSERT_NE(loading, nullptr);
    const auto* background = Child(*loading, "content/bg")->GetComponent<engine::RawImage>();
    EXPECT_EQ(background->texture(), nullptr) << "marked for a later download";
    // The screen has to be closed and opened again for the stored background to be looked at anew.
    // The earlier background pointer belongs to the closed screen, so it is fetched again as well.
    UIManager::Close(UIManager::kLoading);
    engine::PlayerPrefs::DeleteKey("__lazy_web_download__textures/logo/logo_qd_loading_zh_tw.bytes");
    loading = Open();
    ASSERT_NE(loading, nullptr);
    background = Child(*loading, "content/bg")->GetComponent<engine::RawImage>();
    ASSERT_NE(background->texture(), nullptr);
    EXPECT_EQ(background->texture()->name(), "logo_qd_loading_zh_tw");
}

TEST_F(LoadingScreen, TheSettersReachTheLabelsOnlyWhileTheScreenIsOpen) {
    // With no screen open these calls are dropped, not kept for later: the version label is still
    // empty and the slider is at 0 after opening.
    UIManager::SetLoadingVersion("v0");
    UIManager::SetLoadingProgress(0.5f, false);
    UILoading* loading = Open();
    ASSERT_NE(loading, nullptr);
    EXPECT_EQ(TextAt(*loading, "content/version"), "");
    EXPECT_EQ(loading->ProgressSlider.Get(*loading)->value(), 0) << "nothing was there to set";
    UIManager::SetLoadingVersion("1.2.3");
    UIManager::SetLoadingMessage("Checking files");
    UIManager::SetLoadingConfigMessage("cdn 2");
    // This overload takes text and writes the progress label, whereas the numeric ones drive the
    // slider.
    UIManager::SetLoadingProgress("42%");
    EXPECT_EQ(TextAt(*loading, "content/version"), "1.2.3");
    EXPECT_EQ(TextAt(*loading, "content/message"), "Checking files");
    EXPECT_EQ(TextAt(*loading, "content/config"), "cdn 2");
    EXPECT_EQ(TextAt(*loading, "content/progress/label"), "42%");
}

// A value set at once is also the target: the glide leaves it where it was put.
TEST_F(LoadingScreen, AValueSetAtOnceStays) {
    UILoading* loading = Open();
    ASSERT_NE(loading, nullptr);
    UIManager::SetLoadingProgress(0.3f, 0.5f, false);
    Frames(2);
    // The call before this one leaves other progress values behind. If one of them were still the
    // target, five frames of gliding would pull the slider away from 0.8.
    UIManager::SetLoadingProgress(0.8f, true);
    Frames(5);
    EXPECT_FLOAT_EQ(loading->ProgressSlider.Get(*loading)->value(), 0.8f);
}

TEST_F(LoadingScreen, PlaysAndStopsEveryParticleSystemInside) {
    UILoading* loading = Open();
    ASSERT_NE(loading, nullptr);
    // Both particle systems sit under an inactive object, one directly on it and one a level
    // deeper, so the search has to include inactive and nested children.
    engine::GameObject* hidden = engine::GameObject::CreateUI("sparks", Child(*loading, "content")->transform());
    hidden->SetActive(false);
    auto* sparks = hidden->AddComponent<engine::ParticleSystem>();
    auto* nested = engine::GameObject::CreateUI("nested", hidden->transform())->AddComponent<engine::ParticleSystem>();
    loading->PlayParticleAll(true);
    EXPECT_TRUE(sparks->isPlaying());
    EXPECT_TRUE(nested->isPlaying());
    loading->PlayParticleAll(false);
    EXPECT_FALSE(sparks->isPlaying());
    EXPECT_FALSE(nested->isPlaying());
}

}  // namespace

/*
 * Checks the screens that call back and close by themselves after a wait, and the update
 * announcement, which stays until its button is pressed. A timed screen runs its callback when the
 * wait ends and closes one frame later, so the callback still finds it open. Time moves only
 * through Frames, at 0.02 s a frame, which is how the frame counts below turn into seconds.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/VQRCo.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/TextureWidget.h"
#include "resources/binders/ResCache.h"
#include "tests/ui/dialogs/DialogFixture.h"
#include "ui/dialogs/UITimedScreen.h"
#include "ui/dialogs/UIUpdateAnnounce.h"

namespace {

using Strings = std::vector<std::string>;

class TimedScreens : public dialogtest::DialogTest {};

TEST_F(TimedScreens, TheSplashCallsBackAfterAFrameAndClosesAFrameLater) {
    ASSERT_NE(UIManager::ShowSplash(Note("splash")), nullptr);
    // The wait is a coroutine registered under this name, and it is already pending when
    // ShowSplash returns.
    EXPECT_TRUE(VQRCo::IsWaitCoroutine("__VQR_SPLASH__"));
    Frames(1);
    EXPECT_EQ(heard, (Strings{"splash"}));
    EXPECT_TRUE(UIManager::IsOpen("ui_splash"));
    Frames(1);
    EXPECT_FALSE(UIManager::IsOpen("ui_splash"));
}

TEST_F(TimedScreens, TheInformScreenWaitsThreeSeconds) {
    ASSERT_NE(UIManager::ShowKoInform(Note("inform")), nullptr);
    Frames(140);  // 2.8 s
    EXPECT_TRUE(heard.empty());
    // That makes 152 frames, or 3.04 s, just past the three seconds.
    Frames(12);
    EXPECT_EQ(heard, (Strings{"inform"}));
    Frames(1);
    EXPECT_FALSE(UIManager::IsOpen("ui_ko_inform"));
}

TEST_F(TimedScreens, ShowingAgainReplacesThePendingWait) {
    ASSERT_NE(UIManager::ShowKoInform(Note("first")), nullptr);
    Frames(100);
    ASSERT_NE(UIManager::ShowKoInform(Note("second")), nullptr);
    // By now 160 frames, or 3.2 s, have passed since the first showing, so its wait would have
    // ended. The second has run for 1.2 s.
    Frames(60);
    EXPECT_TRUE(heard.empty()) << "the wait started again";
    // With the 60 frames before, the second wait reaches 152 frames, or 3.04 s. The exact
    // comparison also shows that "first" was dropped and not merely delayed.
    Frames(92);
    EXPECT_EQ(heard, (Strings{"second"}));
}

TEST_F(TimedScreens, AScreenClosedBeforeItsWaitDoesNothingMore) {
    ASSERT_NE(UIManager::ShowSplash(Note("splash")), nullptr);
    UIManager::Close("ui_splash");
    // One frame would have been enough for the splash to call back; the others leave room for a
    // late effect.
    Frames(3);
    EXPECT_TRUE(heard.empty());
}

TEST_F(TimedScreens, TheUpdateAnnouncementShowsItsBannerAndClosesOnlyOnYes) {
    UIUpdateAnnounce* announce =
        UIManager::ShowUpdateAnnounce("New version", "Please update", "Textures/logo/logo_qd_loading_en_en", "Update",
                                      Note("update"));
    ASSERT_NE(announce, nullptr);
    auto* banner = Child(*announce, "panel/banner")->GetComponent<engine::TextureWidget>();
    EXPECT_NE(ResCache::FindLoadingSprite(banner), nullptr) << "the placeholder while the banner loads";
    auto* caption = Child(*announce, "panel/btn_yes/label")->GetComponent<engine::Label>();
    EXPECT_EQ(caption->text(), "Update");
    EXPECT_EQ(caption->effectStyle, engine::Label::Effect::Shadow);
    EXPECT_EQ(Child(*announce, "panel/title")->GetComponent<engine::Label>()->text(), "New version");
    // The banner loads over several frames. Afterwards the widget has the texture, named by the
    // last part of its path, and the placeholder is gone.
    Frames(3);
    ASSERT_NE(banner->mainTexture(), nullptr);
    EXPECT_EQ(banner->mainTexture()->name(), "logo_qd_loading_en_en");
    EXPECT_EQ(ResCache::FindLoadingSprite(banner), nullptr);
    // OnClick is handed the object that was clicked, so it has to tell the button from the rest of
    // the panel.
    announce->OnClick(Child(*announce, "panel/title"));
    EXPECT_TRUE(UIManager::IsOpen("ui_update_announce"));
    Tap(*announce, "panel/btn_yes");
    EXPECT_EQ(heard, (Strings{"update"}));
    EXPECT_FALSE(UIManager::IsOpen("ui_update_announce"));
}

}  // namespace

/*
 * Tests how UIManager keeps its screens by name: building from a template, reusing an open one,
 * closing, and the cases in which no screen comes back. Most tests open the alert through the
 * Alert helper and then look at the returned pointer, IsOpen and the children of the loading root,
 * which together show whether an object and an entry exist. Destroyed objects stay in memory until
 * the frame ends, so tests that count children after a destruction run a frame first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/LayerNames.h"
#include "tests/support/EngineLogCapture.h"
#include "tests/ui/screens/ScreenFixture.h"
#include "ui/dialogs/UIAlert.h"
#include "ui/screens/ScreenButton.h"
#include "ui/screens/UILoading.h"

namespace {

using screentest::ScreenTest;

// Besides the sample's templates: one that has no screen component.
class ScreenRegistry : public ScreenTest {
protected:
    void AddBundles(packfixture::SourceFolder& source) override {
        source.File("src/ui_empty.prefab", R"({"name": "ui_empty", "rect": true})");
        source.Bundle({{"url", "prefabs/loading/ui_empty.bytes"},
                       {"assets", {{{"file", "src/ui_empty.prefab"}, {"type", "GameObject"}}}}});
    }
    // The callback keeps the bare pointer, so the vector must live as long as the alert can still
    // be clicked. Without a vector the answer is dropped.
    UIAlert* Alert(const std::string& message, std::vector<std::string>* answers = nullptr) {
        return UIManager::ShowAlert("Title", message, "Yes", "No", false, [answers](bool yes) {
            if (answers) answers->push_back(yes ? "yes" : "no");
        }, nullptr, true);
    }
    // Fires the button directly, with no pointer event; the path must name an existing object that
    // has a ScreenButton.
    static void Tap(const UIBase& screen, const char* button) {
        Child(screen, button)->GetComponent<ScreenButton>()->Fire();
    }
};

// Only the second call passes a vector, so the recorded "yes" can come only from the callback
// given last.
TEST_F(ScreenRegistry, ShowingAnOpenScreenRunsItsInitAgainOnTheSameObject) {
    std::vector<std::string> answers;
    UIAlert* first = Alert("first");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->UIName(), "ui_alert");
    EXPECT_TRUE(UIManager::IsOpen("ui_alert"));
    UIAlert* again = Alert("second", &answers);
    EXPECT_EQ(again, first);
    EXPECT_EQ(TextAt(*again, "panel/message"), "second");
    EXPECT_EQ(loadingRoot->transform()->childCount(), 1) << "one object";
    Tap(*again, "panel/btn_yes");
    EXPECT_EQ(answers, (std::vector<std::string>{"yes"})) << "the second callback replaced the first";
}

// The anchors span the parent from corner to corner, so the rect takes the size of the root
// canvas, 1920 x 1080 from the fixture.
TEST_F(ScreenRegistry, AScreenIsStretchedOverItsRoot) {
    UIAlert* alert = Alert("stretched");
    ASSERT_NE(alert, nullptr);
    auto* rect = dynamic_cast<engine::RectTransform*>(alert->transform());
    EXPECT_EQ(rect->anchorMin(), (engine::Vector2{0, 0}));
    EXPECT_EQ(rect->anchorMax(), (engine::Vector2{1, 1}));
    EXPECT_EQ(rect->rect().width, 1920);
    EXPECT_EQ(rect->rect().height, 1080);
}

TEST_F(ScreenRegistry, CloseAndCloseAllDestroyTheScreens) {
    UIAlert* alert = Alert("one");
    UILoading* loading = UIManager::ShowLoading();
    ASSERT_NE(alert, nullptr);
    ASSERT_NE(loading, nullptr);
    // Taken while the alert is alive: the Ref reads null once the object is destroyed, whereas the
    // raw pointer would tell nothing.
    engine::Ref<UIAlert> alertRef(alert);
    UIManager::Close("ui_alert");
    EXPECT_FALSE(UIManager::IsOpen("ui_alert"));
    EXPECT_EQ(alertRef.get(), nullptr);
    EXPECT_TRUE(UIManager::IsOpen("ui_loading"));
    UIManager::Close("ui_alert");  // nothing left to close
    engine::Ref<UILoading> loadingRef(loading);
    UIManager::CloseAll();
    EXPECT_EQ(loadingRef.get(), nullptr);
    EXPECT_EQ(UIManager::GetUIComponent("ui_loading"), nullptr);
    EXPECT_NE(Alert("fresh"), nullptr) << "a closed name builds anew";
}

// An entry whose object was destroyed elsewhere stays until it is closed: it reads as not open,
// and showing it builds nothing and runs no Init.
TEST_F(ScreenRegistry, ADeadEntryStaysUntilItIsClosed) {
    UIAlert* alert = Alert("alive");
    ASSERT_NE(alert, nullptr);
    engine::Object::Destroy(alert->gameObject());
    EXPECT_FALSE(UIManager::IsOpen("ui_alert"));
    EXPECT_EQ(Alert("again"), nullptr);
    // Lets the destroyed alert leave the root, so that the count would show only a newly built
    // one.
    Frames(1);
    EXPECT_EQ(loadingRoot->transform()->childCount(), 0) << "nothing was built";
    // Removes the stale entry, which frees the name for a new build.
    UIManager::Close("ui_alert");
    UIAlert* rebuilt = Alert("rebuilt");
    ASSERT_NE(rebuilt, nullptr);
    EXPECT_EQ(TextAt(*rebuilt, "panel/message"), "rebuilt");
}

// The name is found but its component is not a UILoading, so the call yields null and leaves the
// open alert as it was.
TEST_F(ScreenRegistry, AnEntryOfAnotherTypeIsNotReturnedAsThisOne) {
    ASSERT_NE(Alert("an alert"), nullptr);
    EXPECT_EQ(UIManager::InitUIComponent<UILoading>("ui_alert"), nullptr);
    EXPECT_TRUE(UIManager::IsOpen("ui_alert"));
}

TEST_F(ScreenRegistry, AMissingTemplateYieldsNoScreen) {
    EXPECT_EQ(UIManager::InitUIComponent<UIAlert>("ui_nowhere"), nullptr);
    EXPECT_FALSE(UIManager::IsOpen("ui_nowhere"));
    EXPECT_EQ(loadingRoot->transform()->childCount(), 0);
}

TEST_F(ScreenRegistry, ATemplateWithoutTheComponentIsALoggedErrorAndLeavesNothing) {
    testsupport::EngineLogCapture log;
    EXPECT_EQ(UIManager::InitUIComponent<UIAlert>("ui_empty"), nullptr);
    // Counted before the second InitUIComponent call below, which could log an error of its own.
    EXPECT_EQ(log.count(engine::LogType::Error), 1u);
    EXPECT_FALSE(UIManager::IsOpen("ui_empty"));
    Frames(1);
    EXPECT_EQ(loadingRoot->transform()->childCount(), 0) << "the instance is destroyed";
    EXPECT_EQ(UIManager::InitUIComponent<UIAlert>("ui_empty"), nullptr) << "and nothing was recorded";
}

// The alert closes itself inside its own click: the object reads as destroyed at once and is
// freed at the end of the frame, so the rest of the click runs on live memory.
TEST_F(ScreenRegistry, AScreenClosedInsideItsOwnClickIsFreedAtFrameEnd) {
    UIAlert* alert = nullptr;
    bool sawItClosed = false;
    // The lambda captures alert by reference because the pointer is assigned only once
    // ShowConfirmAlert returns; the click comes later and sees the final value.
    alert = UIManager::ShowConfirmAlert("t", "m", "ok", false, [&](bool) {
        // Reading UIName here shows that the component is still usable after the close.
        sawItClosed = !UIManager::IsOpen("ui_alert") && alert->gameObject()->IsDestroyed() &&
                      alert->UIName() == "ui_alert";
    }, nullptr, true);
    ASSERT_NE(alert, nullptr);
    Tap(*alert, "panel/btn_yes");
    EXPECT_TRUE(sawItClosed);
    Frames(1);
}

// Changing changeUIRoot does not by itself move an open screen; ResetUIRoot does, and it sets the
// layer on nested children too. The test leaves isPostUI alone after the start, yet the last move
// back to the canvas gives the layer UI, not PostUI.
TEST_F(ScreenRegistry, TheRootFlagsChooseTheParentAndTheLayers) {
    UIManager::isPostUI = true;
    UIManager::changeUIRoot = true;
    UIAlert* alert = Alert("on the canvas");
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->transform()->parent(), uiCanvas->transform());
    EXPECT_EQ(Child(*alert, "panel/btn_yes/text")->layer(), engine::LayerMask::NameToLayer("PostUI"));
    UIManager::changeUIRoot = false;
    UIManager::ResetUIRoot();
    EXPECT_EQ(alert->transform()->parent(), loadingRoot->transform());
    EXPECT_EQ(alert->gameObject()->layer(), engine::LayerMask::NameToLayer("LoadingUI"));
    EXPECT_EQ(Child(*alert, "panel/btn_yes/text")->layer(), engine::LayerMask::NameToLayer("LoadingUI"));
    UIManager::changeUIRoot = true;
    UIManager::ResetUIRoot();
    EXPECT_EQ(alert->transform()->parent(), uiCanvas->transform());
    EXPECT_EQ(Child(*alert, "panel")->layer(), engine::LayerMask::NameToLayer("UI"));
}

}  // namespace

/*
 * Tests the alert dialog: which buttons it shows, which callback each button reaches, and whether
 * a tap closes it. UIManager shows it under the name ui_alert and reuses the object while it is
 * open, so state from an earlier showing must be reset. The last tests show the alert again from
 * inside its own answer, once after it has closed and once while it stays open.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/ui/dialogs/DialogFixture.h"
#include "ui/dialogs/UIAlert.h"

namespace {

using Strings = std::vector<std::string>;

class Alert : public dialogtest::DialogTest {
protected:
    // Looks the alert up by name on each call and uses the result unchecked, so an alert must be
    // open.
    bool Shown(const char* path) { return Child(*UIManager::GetUIComponent("ui_alert"), path)->activeSelf(); }
};

// Which buttons an alert kind shows.
struct Kind {
    const char* name;
    int kind;
    bool yesShown, noShown;
    // Lets the test framework print the case by its name in messages instead of dumping its bytes.
    friend void PrintTo(const Kind& k, std::ostream* os) { *os << k.name; }
};

class AlertKinds : public Alert, public ::testing::WithParamInterface<Kind> {};

TEST_P(AlertKinds, ShowTheirButtons) {
    UIAlert* alert = UIManager::ShowAlert("T", "M", "Y", "N", false, nullptr, nullptr, true);
    ASSERT_NE(alert, nullptr);
    // With yes hidden by hand and no still visible from ShowAlert, each kind starts from the same
    // mixed state. Kind 1 has to change both buttons, kind 2 has to bring yes back, and kind 7 has
    // to leave false and true as they are.
    Child(*alert, "panel/btn_yes")->SetActive(false);
    alert->Init(GetParam().kind, "T", "M", "Y", "N", true, nullptr, nullptr, true);
    EXPECT_EQ(Shown("panel/btn_yes"), GetParam().yesShown);
    EXPECT_EQ(Shown("panel/btn_no"), GetParam().noShown);
}

INSTANTIATE_TEST_SUITE_P(Kinds, AlertKinds,
                         ::testing::Values(Kind{"OneButton", 1, true, false}, Kind{"TwoButtons", 2, true, true},
                                           Kind{"AnyOtherLeavesThemAsTheyAre", 7, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Alert, AConfirmAlertHidesTheNoButtonAndALaterTwoButtonAlertShowsItAgain) {
    UIAlert* alert = UIManager::ShowConfirmAlert("Title", "Message", "OK", false, NoteAnswer(), nullptr, true);
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(TextAt(*alert, "panel/title"), "Title");
    EXPECT_EQ(TextAt(*alert, "panel/btn_yes/text"), "OK");
    EXPECT_EQ(TextAt(*alert, "panel/btn_no/text"), "");
    EXPECT_FALSE(Shown("panel/btn_no"));
    EXPECT_FALSE(Shown("panel/btn_close"));
    // The same object comes back, so the no button and its text, hidden and emptied by the confirm
    // alert, must be restored by this call.
    EXPECT_EQ(UIManager::ShowAlert("Title", "Sure?", "Yes", "No", true, NoteAnswer(), Note("closed"), true), alert);
    EXPECT_TRUE(Shown("panel/btn_no"));
    EXPECT_TRUE(Shown("panel/btn_close"));
    EXPECT_EQ(TextAt(*alert, "panel/btn_no/text"), "No");
    Tap(*alert, "panel/btn_no");
    EXPECT_EQ(heard, (Strings{"no"}));
    EXPECT_FALSE(UIManager::IsOpen("ui_alert"));
}

TEST_F(Alert, WithoutClickCloseWndTheAlertStaysOpenAndStillAnswers) {
    UIAlert* alert = UIManager::ShowAlert("T", "M", "Y", "N", false, NoteAnswer(), nullptr, false);
    ASSERT_NE(alert, nullptr);
    Tap(*alert, "panel/btn_yes");
    // The second tap checks that the first neither closed the alert nor used up its callback.
    Tap(*alert, "panel/btn_no");
    EXPECT_EQ(heard, (Strings{"yes", "no"}));
    EXPECT_TRUE(UIManager::IsOpen("ui_alert"));
}

TEST_F(Alert, TheCloseButtonClosesAndCallsTheCloseCallbackOnly) {
    // The last argument keeps the alert open after yes or no, yet the close button closes it all
    // the same and skips the answer callback.
    UIAlert* alert = UIManager::ShowAlert("T", "M", "Y", "N", true, NoteAnswer(), Note("closed"), false);
    ASSERT_NE(alert, nullptr);
    Tap(*alert, "panel/btn_close");
    EXPECT_EQ(heard, (Strings{"closed"}));
    EXPECT_FALSE(UIManager::IsOpen("ui_alert"));
}

// The answer is taken before the alert closes: a callback that shows the alert again gets a
// working alert with its own callback.
TEST_F(Alert, AnAnswerMayShowTheAlertAgain) {
    UIAlert* alert = UIManager::ShowConfirmAlert("T", "first", "OK", false, [this](bool) {
        heard.push_back("first answered");
        UIManager::ShowConfirmAlert("T", "second", "OK", false, NoteAnswer(), nullptr, true);
    }, nullptr, true);
    ASSERT_NE(alert, nullptr);
    Tap(*alert, "panel/btn_yes");
    // The new alert must still be there a frame after the old one closed, and it is a different
    // object.
    Frames(1);
    UIBase* second = UIManager::GetUIComponent("ui_alert");
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, alert);
    EXPECT_EQ(TextAt(*second, "panel/message"), "second");
    Tap(*second, "panel/btn_yes");
    EXPECT_EQ(heard, (Strings{"first answered", "yes"}));
}

// An alert that stays open may be shown again from its own answer: the answer running is the
// one taken at the tap, and the next tap reaches the new one.
TEST_F(Alert, AnAnswerMayShowTheOpenAlertAgainWithAnotherAnswer) {
    // The string is too long for the small buffer inside std::string, so its characters are
    // allocated separately and are freed with the callback that captured it.
    const std::string first = "the first answer, long enough to live on the heap";
    UIAlert* alert = UIManager::ShowConfirmAlert("T", "first", "OK", false, [this, first](bool) {
        UIManager::ShowConfirmAlert("T", "second", "OK", false, NoteAnswer(), nullptr, false);
        // This runs after the inner call has replaced the alert's callback. If the alert ran its
        // stored callback in place, first would already be destroyed here; taking the callback out
        // before calling it keeps the capture alive.
        heard.push_back(first);
    }, nullptr, false);
    ASSERT_NE(alert, nullptr);
    Tap(*alert, "panel/btn_yes");
    // The alert was never closed, so showing it again fills the same object, and the next tap must
    // reach the new answer.
    ASSERT_EQ(UIManager::GetUIComponent("ui_alert"), alert);
    EXPECT_EQ(TextAt(*alert, "panel/message"), "second");
    Tap(*alert, "panel/btn_yes");
    EXPECT_EQ(heard, (Strings{first, "yes"}));
}

}  // namespace

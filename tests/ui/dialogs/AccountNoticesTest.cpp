/*
 * Tests two account notices, one for a ban and one for a pending deletion, that fill their labels
 * from JSON and count down. Each test shows a notice through UIManager, runs frames to let time
 * pass, and reads labels and buttons by their path. Answers given by tapping are collected in
 * heard. Malformed input, zero times and showing a notice twice are covered as well.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/EngineLogCapture.h"
#include "tests/ui/dialogs/DialogFixture.h"
#include "ui/dialogs/UIAccountBanned.h"
#include "ui/dialogs/UIAccountDelete.h"

namespace {

using nlohmann::json;
using Strings = std::vector<std::string>;

class AccountNotices : public dialogtest::DialogTest {
protected:
    UIAccountBanned* Banned(const json& info) {
        return UIManager::ShowBanned("Banned", "Your account", "is banned", info.dump(), "OK", "Appeal", NoteAnswer());
    }
    UIAccountDelete* Deletion(const std::string& info) {
        return UIManager::ShowDelete(info, "Keep it", "Close", NoteAnswer());
    }
    // The id is a number and there is no kingdom key, and the first test depends on both. In the
    // format, {1} takes the remaining time and {0} comes out empty.
    static json Ban(int seconds) {
        return {{"player_name", "Name"}, {"player_name_v", "Aurelia"}, {"player_id", "ID"}, {"player_id_v", 1234},
                {"ban_reason", "Reason"}, {"ban_reason_v", "cheating"}, {"ban_until_time", 1700000000},
                {"ban_time", seconds}, {"ban_until", "Unbanned in {1}{0}"}};
    }
    static std::string Due(int seconds) {
        return json{{"title_name", "Deleting"}, {"desc_text", "Deleted in {1}"}, {"due_time", seconds},
                    {"delete_already_text", "Already deleted"}}.dump();
    }
};

TEST_F(AccountNotices, TheBannedNoticeFillsItsLabelsAndCountsDownOnceASecond) {
    UIAccountBanned* notice = Banned(Ban(2));
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(TextAt(*notice, "panel/title"), "Banned");
    EXPECT_EQ(TextAt(*notice, "panel/message2"), "is banned");
    EXPECT_EQ(TextAt(*notice, "panel/info/playernamelabel"), "Name");
    EXPECT_EQ(TextAt(*notice, "panel/info/playernamelabel2"), "Aurelia");
    EXPECT_EQ(TextAt(*notice, "panel/info/playeridlabel2"), "1234") << "a number reads as its text";
    EXPECT_EQ(TextAt(*notice, "panel/info/kingdomidlabel2"), "") << "a missing key reads empty";
    EXPECT_EQ(TextAt(*notice, "panel/info/banreasonlabel2"), "cheating");
    EXPECT_EQ(TextAt(*notice, "panel/btn_no/text"), "Appeal");
    Frames(1);
    EXPECT_EQ(TextAt(*notice, "panel/info/messagelabel3"), "Unbanned in 00:00:02");
    // Fifty-two frames carry the clock just past one second, enough for one tick but not two, so 2
    // becomes 1 here and the next batch ends the countdown.
    Frames(52);  // a second and a little
    EXPECT_EQ(TextAt(*notice, "panel/info/messagelabel3"), "Unbanned in 00:00:01");
    Frames(52);
    EXPECT_EQ(TextAt(*notice, "panel/info/messagelabel3"), "") << "emptied when the time is up";
    Tap(*notice, "panel/btn_yes");
    EXPECT_EQ(heard, (Strings{"yes"}));
    EXPECT_FALSE(UIManager::IsOpen("ui_account_banned"));
}

TEST_F(AccountNotices, ABanWithoutEndShowsItsTextAndNoCountdown) {
    json info = Ban(100);
    // The value -1 means no end: it wins over the 100 seconds in ban_time, so the permanent text
    // is shown and _bannedTime stays 0.
    info["ban_until_time"] = -1;
    info["ban_forever"] = "Banned for good";
    UIAccountBanned* notice = Banned(info);
    ASSERT_NE(notice, nullptr);
    Frames(60);
    EXPECT_EQ(TextAt(*notice, "panel/info/messagelabel3"), "Banned for good");
    EXPECT_EQ(notice->_bannedTime, 0);
}

TEST_F(AccountNotices, ShowingTheBannedNoticeAgainKeepsItsOneCountdownWithTheNewTime) {
    UIAccountBanned* notice = Banned(Ban(5));
    ASSERT_NE(notice, nullptr);
    Frames(1);
    // The open notice is reused, so its first countdown is still there when the second call
    // arrives. If both went on ticking, 60 would fall to 58 in one second.
    EXPECT_EQ(Banned(Ban(60)), notice);
    Frames(52);
    EXPECT_EQ(TextAt(*notice, "panel/info/messagelabel3"), "Unbanned in 00:00:59") << "one second off, not two";
}

TEST_F(AccountNotices, AMalformedServerFormatStaysLiteral) {
    json info = Ban(3);
    // Just the well-formed {1} at the end is replaced. The unclosed "{1" and the "{2}" that has no
    // value are kept as written instead of failing.
    info["ban_until"] = "in {1 or {2}: {1}";
    UIAccountBanned* notice = Banned(info);
    ASSERT_NE(notice, nullptr);
    Frames(1);
    EXPECT_EQ(TextAt(*notice, "panel/info/messagelabel3"), "in {1 or {2}: 00:00:03");
}

TEST_F(AccountNotices, TheDeletionNoticeCountsDownToItsFinalState) {
    UIAccountDelete* notice = Deletion(Due(1));
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(TextAt(*notice, "panel/title"), "Deleting");
    // Unlike the ban notice, the text is read before any frame has run, so ShowDelete must fill it
    // in directly. The time is also written differently, as 1s and not 00:00:01.
    EXPECT_EQ(TextAt(*notice, "panel/desc"), "Deleted in 1s");
    EXPECT_TRUE(Child(*notice, "panel/btn_yes")->activeSelf());
    Frames(1);
    EXPECT_EQ(TextAt(*notice, "panel/desc"), "Deleted in 1s") << "shown once";
    Frames(52);
    EXPECT_EQ(TextAt(*notice, "panel/desc"), "Already deleted");
    // Once the time is up there is nothing left to keep, so the yes button goes and no is the one
    // way out.
    EXPECT_FALSE(Child(*notice, "panel/btn_yes")->activeSelf());
    EXPECT_TRUE(Child(*notice, "panel/btn_no")->activeSelf());
    Tap(*notice, "panel/btn_no");
    EXPECT_EQ(heard, (Strings{"no"}));
}

TEST_F(AccountNotices, ADeletionDueAtZeroGoesStraightToItsFinalState) {
    // No frame runs before the checks, so the final state must be reached inside the call that
    // shows the notice.
    UIAccountDelete* notice = Deletion(Due(0));
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(TextAt(*notice, "panel/desc"), "Already deleted");
    EXPECT_FALSE(Child(*notice, "panel/btn_yes")->activeSelf());
}

// Text that is not JSON says nothing about the deletion: no verdict, only a way out.
TEST_F(AccountNotices, ADeletionNoticeThatIsNotJsonShowsAnErrorStateNotTheVerdict) {
    // The capture is set up before the notice is shown, so an error logged during that call is
    // counted.
    testsupport::EngineLogCapture log;
    // The closing brace is missing, so parsing fails although both keys look readable. The verdict
    // must not be picked out of such text.
    UIAccountDelete* notice = Deletion("{\"due_time\": 30, \"delete_already_text\": \"Already deleted\"");
    ASSERT_NE(notice, nullptr);
    // More than a second passes, so a countdown started in spite of the error would have had time
    // to write its text.
    Frames(60);
    EXPECT_EQ(TextAt(*notice, "panel/desc"), "");
    EXPECT_FALSE(Child(*notice, "panel/btn_yes")->activeSelf());
    EXPECT_TRUE(Child(*notice, "panel/btn_no")->activeSelf());
    EXPECT_GE(log.count(engine::LogType::Error), 1u);
}

}  // namespace

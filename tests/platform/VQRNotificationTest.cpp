/*
 * Stores a list of numeric ids, separated by "|", under one PlayerPrefs key and runs the clean-up
 * over it, either directly, by resuming the application or through Reset. The fake Java layer
 * records the calls, so a test compares two results: the ids handed to the cancel method, in
 * order, and what is left in the stored list. An id whose cancel call fails has to stay stored,
 * because the next clean-up works from that list alone. Pieces that are not whole int numbers are
 * dropped without a call.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/java/JavaException.h"
#include "platform/VQRNotification.h"
#include "tests/platform/PlatformFixture.h"
#include "tests/support/EngineLogCapture.h"

namespace {

using platformtest::JavaType;
using platformtest::JavaValue;

class VQRNotificationTest : public platformtest::PlatformTest {
protected:
    VQRNotificationTest() {
        java->DeclareStatic(VQRNotification::kManagerClass, VQRNotification::kCancelMethod, {JavaType::Int});
        notification = engine::GameObject::Create("VQRNotification")->AddComponent<VQRNotification>();
    }

    static void Store(const std::string& ids) { engine::PlayerPrefs::SetString(VQRNotification::kIdsKey, ids); }
    // The default "?" appears only when the key is absent, so an emptied list can be told from a
    // deleted one.
    static std::string Stored() { return engine::PlayerPrefs::GetString(VQRNotification::kIdsKey, "?"); }
    // Reads all calls logged since the last ClearCalls, so results add up across several
    // clean-ups. It also fails the test if a call was not static or went to another class.
    std::vector<int> Cancelled() const {
        std::vector<int> ids;
        for (const auto& call : java->calls()) {
            EXPECT_TRUE(call.isStatic);
            EXPECT_EQ(call.target, VQRNotification::kManagerClass);
            if (call.method == VQRNotification::kCancelMethod) ids.push_back(std::get<std::int32_t>(call.args.at(0)));
        }
        return ids;
    }

    engine::Ref<VQRNotification> notification;
};

struct Clean {
    const char* name;
    const char* stored;
    // Ids expected at the cancel method, in the order they stand in the list.
    std::vector<int> cancelled;
    friend void PrintTo(const Clean& c, std::ostream* os) { *os << c.name; }
};

class NotificationClean : public VQRNotificationTest, public ::testing::WithParamInterface<Clean> {};

TEST_P(NotificationClean, CancelsEveryNumberAndEmptiesTheList) {
    Store(GetParam().stored);
    VQRNotification::CleanNotification();
    EXPECT_EQ(Cancelled(), GetParam().cancelled);
    EXPECT_EQ(Stored(), "");
}

// "12|x|7" splits into 12, x and 7; x is no number, so only 12 and 7 are cancelled. 2147483648 is
// one more than an int can hold and is skipped instead of wrapping round to a negative id.
INSTANTIATE_TEST_SUITE_P(Cases, NotificationClean,
                         ::testing::Values(Clean{"NumbersAroundAWord", "12|x|7", {12, 7}}, Clean{"Empty", "", {}},
                                           Clean{"One", "5", {5}}, Clean{"EmptyPieces", "1||2|", {1, 2}},
                                           Clean{"SpacesAndSigns", " 3 |+8|-4", {3, 8, -4}},
                                           Clean{"OutOfRangeIsSkipped", "2147483648|2147483647", {2147483647}},
                                           Clean{"FractionIsSkipped", "1.5|9", {9}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(VQRNotificationTest, FailedCancelKeepsItsIdAndTheRestAreCancelled) {
    // Only id 7 fails. The call is still recorded, which is why 7 appears among the cancelled ids
    // below.
    java->AnswerWith(VQRNotification::kCancelMethod, [](const engine::java::JavaCall& call) -> JavaValue {
        if (std::get<std::int32_t>(call.args[0]) == 7) throw engine::java::JavaException("java.lang.IllegalStateException", "busy");
        return std::monostate{};
    });
    Store("12|7|3");
    testsupport::EngineLogCapture log;
    VQRNotification::CleanNotification();
    EXPECT_EQ(Cancelled(), (std::vector<int>{12, 7, 3}));
    EXPECT_EQ(Stored(), "7");
    EXPECT_EQ(log.count(engine::LogType::Error), 1u);
    // Without clearing, the second check would also see 12, 7 and 3 from the first clean-up.
    java->ClearCalls();
    java->AnswerWith(VQRNotification::kCancelMethod, JavaValue(std::monostate{}));
    VQRNotification::CleanNotification();
    EXPECT_EQ(Cancelled(), (std::vector<int>{7})) << "the next clean-up tries it again";
    EXPECT_EQ(Stored(), "");
}

TEST_F(VQRNotificationTest, MissingPluginKeepsEveryId) {
    // With the class gone no cancel can succeed, so the list must come out as it went in,
    // separators and order included.
    java->RemoveClass(VQRNotification::kManagerClass);
    Store("1|2");
    VQRNotification::CleanNotification();
    EXPECT_EQ(Stored(), "1|2");
}

TEST_F(VQRNotificationTest, ResumeCancelsPauseDoesNotAndTheScriptHearsBoth) {
    std::vector<bool> heard;
    notification->onAppPause = [&heard](bool paused) { heard.push_back(paused); };
    Store("4");
    world.SetApplicationPause(true);
    EXPECT_TRUE(Cancelled().empty());
    EXPECT_EQ(Stored(), "4");
    world.SetApplicationPause(false);
    EXPECT_EQ(Cancelled(), std::vector<int>{4});
    // The log is not cleared between the resumes, so a second cancel of 4 would show up as {4, 4}.
    world.SetApplicationPause(false);
    EXPECT_EQ(Cancelled(), std::vector<int>{4}) << "a second resume without new ids cancels nothing";
    EXPECT_EQ(heard, (std::vector<bool>{true, false, false}));
}

TEST_F(VQRNotificationTest, ResetCleansAndDropsTheCallback) {
    bool heard = false;
    notification->onAppPause = [&heard](bool) { heard = true; };
    Store("9|10");
    notification->Reset();
    EXPECT_EQ(Cancelled(), (std::vector<int>{9, 10}));
    EXPECT_FALSE(notification->onAppPause);
    // Sent after Reset to show that the old callback is really detached; the component itself
    // remains the instance.
    world.SetApplicationPause(true);
    EXPECT_FALSE(heard);
    EXPECT_EQ(VQRNotification::Instance(), notification.get());
}

}  // namespace

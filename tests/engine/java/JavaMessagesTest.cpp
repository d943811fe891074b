/*
 * Sends messages to a scene object by name and steps frames to see when they arrive. Send only
 * queues; the next frame delivers the queue in order, before the Update calls. The listener stamps
 * each text with its count of updates, which shows the frame it came in. Messages that cannot be
 * delivered are logged and must not hold up those behind them. The queue is static, so the fixture
 * clears it before and after each test.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/java/JavaMessageReceiver.h"
#include "engine/java/JavaMessages.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ScriptBehaviour.h"
#include "tests/support/EngineLogCapture.h"
#include "tests/support/WorldTest.h"

namespace {

using engine::java::JavaMessages;

// Takes "Echo" and "Raise"; records what it took and how many Updates had run by then.
class Listener : public engine::ScriptBehaviour, public engine::java::JavaMessageReceiver {
    ENGINE_COMPONENT_TYPE(Listener)
public:
    bool OnJavaMessage(std::string_view method, const std::string& text) override {
        if (method == "Raise") throw std::runtime_error("receiver failed");
        // Returning false says the method is unknown here, which the sender's side must turn into
        // a warning.
        if (method != "Echo") return false;
        received.push_back(text + "@" + std::to_string(updates));
        // Sends from inside a delivery. The text "later" does not match "again", so the chain
        // stops after one extra message.
        if (text == "again") JavaMessages::Send("Listener", "Echo", "later");
        return true;
    }
    void Update() override { ++updates; }

    std::vector<std::string> received;
    int updates = 0;
};

class JavaMessagesTest : public testsupport::WorldTest {
protected:
    // The queue is emptied before the listener exists, so nothing left over can reach it. The one
    // frame run here sets updates to 1, which is why the first messages of a test are stamped
    // "@1".
    JavaMessagesTest() {
        JavaMessages::ClearForTests();
        listener = engine::GameObject::Create("Listener")->AddComponent<Listener>();
        Frames(1);
    }
    ~JavaMessagesTest() override { JavaMessages::ClearForTests(); }

    Listener* listener;
};

TEST_F(JavaMessagesTest, DeliveredInOrderBeforeUpdate) {
    JavaMessages::Send("Listener", "Echo", "one");
    JavaMessages::Send("Listener", "Echo", "two");
    EXPECT_TRUE(listener->received.empty()) << "nothing before the frame point";
    Frames(1);
    // Both carry 1 although this is the second frame: they arrived before its Update raised the
    // count to 2.
    EXPECT_EQ(listener->received, (std::vector<std::string>{"one@1", "two@1"}));
    EXPECT_EQ(JavaMessages::PendingCount(), 0u);
}

TEST_F(JavaMessagesTest, MessageSentDuringDeliveryWaitsForTheNextFrame) {
    JavaMessages::Send("Listener", "Echo", "again");
    Frames(1);
    EXPECT_EQ(listener->received, (std::vector<std::string>{"again@1"}));
    Frames(1);
    EXPECT_EQ(listener->received, (std::vector<std::string>{"again@1", "later@2"}));
}

TEST_F(JavaMessagesTest, MessagesFromOtherThreadsAllArrive) {
    std::vector<std::thread> senders;
    for (int t = 0; t < 4; ++t) {
        senders.emplace_back([t] {
            for (int i = 0; i < 50; ++i) JavaMessages::Send("Listener", "Echo", std::to_string(t));
        });
    }
    // All senders are joined before the frame runs, so the 4 x 50 messages are queued by then.
    // Their order across threads is not fixed, hence only the count is checked.
    for (std::thread& sender : senders) sender.join();
    Frames(1);
    EXPECT_EQ(listener->received.size(), 200u);
}

struct Dropped {
    const char* name;
    const char* object;
    const char* method;
    friend void PrintTo(const Dropped& d, std::ostream* os) { *os << d.name; }
};

// The fixture already derives from GoogleTest's Test class, so the parameter comes from
// WithParamInterface; TestWithParam would add a second Test base.
class JavaMessagesDropped : public JavaMessagesTest, public ::testing::WithParamInterface<Dropped> {};

TEST_P(JavaMessagesDropped, OneWarningAndTheNextMessageStillArrives) {
    testsupport::EngineLogCapture log;
    JavaMessages::Send(GetParam().object, GetParam().method, "lost");
    // Queued behind the bad message, this one proves that the drop does not end the delivery.
    JavaMessages::Send("Listener", "Echo", "kept");
    Frames(1);
    EXPECT_EQ(log.count(engine::LogType::Warning), 1u);
    EXPECT_EQ(listener->received, (std::vector<std::string>{"kept@1"}));
}

INSTANTIATE_TEST_SUITE_P(Cases, JavaMessagesDropped,
                         ::testing::Values(Dropped{"UnknownObject", "Nobody", "Echo"},
                                           Dropped{"UnknownMethod", "Listener", "Whisper"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(JavaMessagesTest, ReceiverThatThrowsIsLoggedAndTheFrameGoesOn) {
    testsupport::EngineLogCapture log;
    JavaMessages::Send("Listener", "Raise", "x");
    JavaMessages::Send("Listener", "Echo", "after");
    Frames(1);
    EXPECT_EQ(log.count(engine::LogType::Exception), 1u);
    EXPECT_EQ(listener->received, (std::vector<std::string>{"after@1"}));
    // One update comes from the fixture's constructor and one from this frame, so the exception
    // did not cut the frame short.
    EXPECT_EQ(listener->updates, 2) << "Update still ran";
}

TEST_F(JavaMessagesTest, InactiveObjectReceivesNothing) {
    listener->gameObject()->SetActive(false);
    testsupport::EngineLogCapture log;
    JavaMessages::Send("Listener", "Echo", "x");
    Frames(1);
    EXPECT_TRUE(listener->received.empty());
    // An inactive target is treated like an unknown one: the message is dropped with a single
    // warning.
    EXPECT_EQ(log.count(engine::LogType::Warning), 1u);
}

}  // namespace

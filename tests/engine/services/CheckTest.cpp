/*
 * Tests what VQR_CHECK yields, how often it evaluates its condition and what it logs. The helper
 * counts evaluations in a global that the logging tests reset first. A failed check is expected to
 * log and give false when NDEBUG is defined, and to end the process otherwise.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/services/Check.h"
#include "tests/support/EngineLogCapture.h"

namespace {

int evaluations = 0;
bool counted(bool value) {
    ++evaluations;
    return value;
}

TEST(CheckTest, AHeldCheckIsItsConditionEvaluatedOnceAndSaysNothing) {
    testsupport::EngineLogCapture log;
    evaluations = 0;
    EXPECT_TRUE(VQR_CHECK(counted(true)));
    EXPECT_EQ(evaluations, 1);
    EXPECT_TRUE(log.messages().empty());
}

#ifdef NDEBUG
TEST(CheckTest, AFailedCheckIsLoggedWithItsConditionAndPlaceAndGivesFalse) {
    testsupport::EngineLogCapture log;
    evaluations = 0;
    // Names the line of the check just below, so the two statements must stay adjacent.
    const int line = __LINE__ + 1;
    const bool held = VQR_CHECK(counted(false));
    EXPECT_FALSE(held);
    EXPECT_EQ(evaluations, 1);
    ASSERT_EQ(log.count(engine::LogType::Error), 1u);
    const std::string message = log.messages()[0].condition;
    EXPECT_NE(message.find("check failed: counted(false)"), std::string::npos) << message;
    EXPECT_NE(message.find("CheckTest.cpp:" + std::to_string(line)), std::string::npos) << message;
}
#else
TEST(CheckTest, AFailedCheckStopsADebugBuild) { EXPECT_DEATH(VQR_CHECK(counted(false)), ""); }
#endif

}  // namespace

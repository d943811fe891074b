/*
 * Checks the search of clip names by regular expression, first through
 * ParticleController::IsHideInAction and then on ClipNamePattern directly. The pattern object
 * keeps the last compiled expression, so repeated calls with the same text compile and log once.
 * Faulty, very long or explosive input has to end as no match and leave the object usable.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <ostream>
#include <string>

#include "core/VQRLog.h"
#include "effects/playback/ClipNamePattern.h"
#include "effects/playback/ParticleController.h"
#include "engine/scene/GameObject.h"
#include "tests/support/WorldTest.h"

namespace {

struct MatchCase {
    const char* name;
    const char* pattern;
    const char* clip;
    bool hidden;
};

std::ostream& operator<<(std::ostream& os, const MatchCase& c) { return os << c.name; }

class HideInAction : public testsupport::WorldTest, public ::testing::WithParamInterface<MatchCase> {};

TEST_P(HideInAction, SearchesTheClipNameIgnoringCase) {
    // The match is a search and not a full comparison: "att" finds "hero_Attack01", and anchors
    // are needed to tie a pattern to the start or end.
    const MatchCase& p = GetParam();
    auto* effect = engine::GameObject::Create("fx")->AddComponent<ParticleController>();
    effect->hideInAction = p.pattern;
    EXPECT_EQ(effect->IsHideInAction(p.clip), p.hidden);
}

INSTANTIATE_TEST_SUITE_P(
    EffectPlayback, HideInAction,
    ::testing::Values(MatchCase{"EmptyHidesNothing", "", "attack", false},
                      MatchCase{"AnywhereInTheName", "att", "hero_Attack01", true},
                      MatchCase{"AnchoredIgnoringCase", "^skill_\\d+$", "SKILL_12", true},
                      MatchCase{"AnchorHolds", "^skill", "myskill", false},
                      MatchCase{"Alternatives", "run|walk", "idle_walk", true},
                      MatchCase{"NoMatch", "die", "attack", false},
                      MatchCase{"BadPatternHidesNothing", "(run", "run", false}),
    [](const auto& info) { return std::string(info.param.name); });

// Three calls with "[a-" log one error, "b" replaces it, and the return to "[a-" compiles and logs
// anew, which makes two.
TEST(ClipNamePatterns, ABadPatternIsLoggedOnceAndAChangedPatternRecompiled) {
    int errors = 0;
    const int id = VQRLog::AddLogCallback([&](const std::string& condition, const std::string&, VQRLogLevel level) {
        if (level == VQRLogLevel::Error && condition.find("[a-") != std::string::npos) ++errors;
    });
    ClipNamePattern pattern;
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(pattern.Matches("[a-", "abc"));
    EXPECT_TRUE(pattern.Matches("b", "abc"));
    EXPECT_FALSE(pattern.Matches("[a-", "abc"));
    // The callback holds a reference to the local counter, so it has to go before the function
    // returns.
    VQRLog::RemoveLogCallback(id);
    EXPECT_EQ(errors, 2) << "once per time the bad pattern is set";
}

// Inputs that drive a backtracking matcher deep or long end as no match, quickly.
TEST(ClipNamePatterns, LongInputsCannotOverflowOrHoldTheMatcher) {
    ClipNamePattern pattern;
    const auto start = std::chrono::steady_clock::now();
    // The first input threatens the stack with two million repeats, the second the running time,
    // since nested repeats can split 5,000 letters in exponentially many ways.
    EXPECT_FALSE(pattern.Matches("(a|b)*c", std::string(2'000'000, 'a')));
    EXPECT_FALSE(pattern.Matches("^(a+)+$", std::string(5'000, 'a') + "!"));
    const auto seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_LT(seconds, 10);
    EXPECT_TRUE(pattern.Matches("a{3}", "xaaay"));
}

}  // namespace

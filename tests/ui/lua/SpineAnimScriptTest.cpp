/*
 * Plays skeleton animations from Lua and checks which callbacks reach the script and in what
 * order. The fixture puts the skeleton on the object first, and each script then adds the
 * animation component to it and talks to it by animation or slot name.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "tests/support/SkeletonFixture.h"
#include "tests/ui/lua/UIScriptHost.h"

namespace {

using Strings = std::vector<std::string>;

// The host with a UI object "hero" carrying the hero skeleton.
class SpineAnimScript : public uitest::UIScriptHostTest {
protected:
    void SetUp() override {
        UIScriptHostTest::SetUp();
        skeletonfixture::AddHero(*engine::GameObject::CreateUI("hero"));
    }
};

TEST_F(SpineAnimScript, AScriptPlaysOnceAndHearsTheCompletionAndEvent) {
    ASSERT_TRUE(Run(R"lua(
        local anim = GameObject.Find("hero"):AddComponent("SpineAnim")
        anim.effName = "hero_fx"
        anim:Play("walk", 1)
        anim:AddCompleteListener("end", function() Notes.Add("done " .. anim.effName) end)
        anim:AddEvent(function(e) Notes.Add(e.name .. " " .. e.Int) end)
        Notes.Add(string.format("%.1f %s", anim:GetAnimationTime("idle"), tostring(anim:HasAnimationName("fly"))))
    )lua"));
    // Thirty frames of 0.05 s advance 1.5 s, enough for the single walk to fire its event and then
    // complete. The "2.0 false" note comes first because the script adds it before a frame has
    // run.
    Frames(30, 0.05f);
    EXPECT_EQ(hosttest::notes(), (Strings{"2.0 false", "hit 3", "done hero_fx"}));
    EXPECT_EQ(Errors(), Strings{});
}

TEST_F(SpineAnimScript, AnUnknownSlotReachesTheErrorHandler) {
    ASSERT_TRUE(Run(R"lua(
        local go = GameObject.Find("hero")
        local anim = go:AddComponent("SpineAnim")
        local raw = go:AddComponent("RawImage")
        anim:ChangeAttachment("wing", raw)
    )lua"));
    // Run succeeds although the slot is unknown; the failure shows up here, with the slot's name
    // appended to the message.
    const Strings errors = Errors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("slot cannot be null.wing"), std::string::npos) << errors[0];
}

}  // namespace

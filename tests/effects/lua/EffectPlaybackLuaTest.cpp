/*
 * Drives effects from Lua scripts and checks the outcome both in script globals and in the C++
 * objects. Each test builds its effects in C++, lets a script find them by name and set them up,
 * then steps time with Frames. Scripts hand results back as globals, since their locals end with
 * the chunk. Frames of 0.125 s are used because that fraction is exact in binary, which keeps the
 * sums of frame times free of rounding.
 */
#include <string>

#include "audio/lua/AudioExports.h"
#include "effects/lua/EffectsExports.h"
#include "tests/effects/PlaybackFixture.h"
#include "tests/support/BoundScripts.h"

namespace {

using audiofixture::kHit;

// A real interpreter with the core's, the resources', the audio and the effects exports, as the
// Lua host binds them, over the audio world.
class EffectPlaybackLua : public effectfixture::EffectTest {
protected:
    // The exports are registered before the interpreter starts, so that it starts with them in
    // place.
    void SetUp() override {
        EffectTest::SetUp();
        AudioExports::Register();
        EffectsExports::Register();
        scripts.Start();
    }
    // The reverse of SetUp: the interpreter stops while the exports it uses are still registered,
    // and the world goes last.
    void TearDown() override {
        scripts.Stop();
        EffectsExports::Unregister();
        AudioExports::Unregister();
        EffectTest::TearDown();
    }
    ::testing::AssertionResult Run(const std::string& code) { return scripts.Run(code); }

    luatest::BoundScripts scripts;
};

TEST_F(EffectPlaybackLua, AScriptPlaysAnEffectWithItsSoundAndHearsOfItsEnd) {
    MakeEffect("fx");
    // The listener table is passed along with its function, so the callback receives it as self
    // and can count in it. Setting the speed before Restart makes the whole run, event included,
    // pass at speed 2.
    ASSERT_TRUE(Run(R"(
        local fx = GameObject.Find("fx")
        local controller = fx:GetComponent("ParticleController")
        local finish = fx:AddComponent("LuaParticleEvent")
        finish.mTotalTime = 1
        local listener = { ends = 0 }
        function listener:OnEnd(effect)
            self.ends = self.ends + 1
            ended = effect.name .. " after " .. self.ends
        end
        finish.complete = LuaParticleEvent.GameObjectDelegate(listener.OnEnd, listener)
        controller:UpdateSpeed(2)
        controller:Restart()
        playing = controller.particles[1].isPlaying
        clip = controller.animations[1]:GetState("spin").speed
    )"));
    EXPECT_EQ(scripts.Global<bool>("playing"), true);
    EXPECT_EQ(scripts.Global<float>("clip"), 2.0f);
    EXPECT_NE(SlotPlaying(kHit), nullptr) << "its sound plays";
    // Three frames are 0.375 s, or 0.75 s of effect time at speed 2, still short of the total of
    // 1.
    Frames(3, 0.125f);
    EXPECT_TRUE(scripts.IsNil("ended"));
    Frames(1, 0.125f);
    EXPECT_EQ(scripts.Global<std::string>("ended"), "fx after 1") << "at twice the speed: after half a second";
    // Another second of frames would bring further calls if the event repeated; the count in the
    // text would then rise to 2.
    Frames(8, 0.125f);
    EXPECT_EQ(scripts.Global<std::string>("ended"), "fx after 1") << "once";
}

TEST_F(EffectPlaybackLua, ScriptsDriveAModelsClipPairsBonesAndTheEffectTypes) {
    Effect fx = MakeEffect("fx_hit");
    // The model is restarted first and sped up last, so the delay is already pending when the
    // speed changes. The name "^ATT" still matches "attack_1", so matching ignores case, and
    // queueing the unknown clip "nope" must not stop the script before UpdateSpeed.
    ASSERT_TRUE(Run(R"(
        local hero = GameObject.New("hero")
        local clips = hero:AddComponent("Animation")
        local root = GameObject.New("heroroot")
        root.transform:SetParent(hero.transform)
        model = hero:AddComponent("AnimParticleController")
        model.anime = clips
        model.bones = { root.transform }
        local pair = ClipParticlePair.New("attack")
        local effect = ParticleDelayPair.New()
        effect.particleConfig = GameObject.Find("fx_hit"):GetComponent("ParticleController")
        effect.delayDuration = 0.5
        pair.particles = { effect }
        model.clips = { pair }
        model:Restart("attack", false)
        waiting = effect.PlayState == PlayState.WAITING
        bone = model:GetBoneTransform(Bone.HeroRoot) == root.transform
        byName = model:GetBoneTransform("heroroot") == root.transform
        outside = model:GetBoneTransform(99) == nil
        enums = table.concat({ Bone.waist, DisplayMode.None, RotationEnum.FollowRoot,
                               AnimParticleController.AudioModeEnum.Normal }, ",")
        local controller = effect.particleConfig
        controller.hideInAction = "^ATT"
        hidden = controller:IsHideInAction("attack_1")
        local ps = controller.particles[1]
        ps:Loop(false)
        ps:SetParticleCustomData(true)
        switches = tostring(ps.loop) .. "," .. tostring(ps.useCustomData)
        model:CrossFadeQueued("nope")
        model:UpdateSpeed(2)
    )")) << (scripts.recorder.reports.empty() ? "" : scripts.recorder.reports.back().message);
    EXPECT_EQ(scripts.Global<bool>("waiting"), true);
    EXPECT_EQ(scripts.Global<bool>("bone"), true);
    EXPECT_EQ(scripts.Global<bool>("byName"), true);
    EXPECT_EQ(scripts.Global<bool>("outside"), true);
    EXPECT_EQ(scripts.Global<std::string>("enums"), "14,3,1,1");
    EXPECT_EQ(scripts.Global<bool>("hidden"), true);
    // The flags go through tostring in the script because table.concat does not accept booleans.
    EXPECT_EQ(scripts.Global<std::string>("switches"), "false,true");
    // A delay of 0.5 at speed 2 takes 0.25 s, which is these two frames.
    Frames(2, 0.125f);
    EXPECT_TRUE(fx.sparks->isPlaying()) << "0.5 s of delay at model speed 2";
    EXPECT_FLOAT_EQ(fx.controller->mSpeed, 2);
}

}  // namespace

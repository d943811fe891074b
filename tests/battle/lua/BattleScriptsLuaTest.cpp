// Scripts spawn soldiers, play their clips and hear them end; they drive the war camera with a
// table of troops and call the camera math of VQRUtils.
#include <gtest/gtest.h>

#include "battle/cameras/WarCamera.h"
#include "battle/lua/BattleExports.h"
#include "engine/render/MeshRenderer.h"
#include "tests/battle/crowds/SoldierFixture.h"
#include "tests/support/BoundScripts.h"
#include "ui/lua/WidgetKitExport.h"

namespace {

// Adds a running interpreter to the soldier assets, so that scripts reach the same singletons and
// scene the C++ checks look at.
class BattleScripts : public soldierfixture::SoldierTest {
protected:
    // The battle exports are registered before the interpreter starts, while the widget kit needs
    // the interpreter's state and so can only follow Start.
    void SetUp() override {
        SoldierTest::SetUp();
        BattleExports::Register();
        scripts.Start();
        WidgetKitExport::Register(scripts.L);
    }
    // Runs in the reverse order: the interpreter stops first, so no script is alive when its
    // exports and the soldier meshes go.
    void TearDown() override {
        scripts.Stop();
        BattleExports::Unregister();
        SoldierTest::TearDown();
    }
    ::testing::AssertionResult Run(const std::string& code) { return scripts.Run(code); }

    luatest::BoundScripts scripts;
};

// Kind 3 at tier 2 is model 13, hence the lookup under 13. The notify delegate carries a table as
// its second argument, and that table comes back as self in the callback.
TEST_F(BattleScripts, ASoldierSpawnsPlaysItsDyingClipOnceAndTellsTheScript) {
    ASSERT_TRUE(Run(R"(
        local go = GameObject.New("archer")
        soldier = go:AddComponent(SheetAnimMesh)
        soldier:Init(3, 2, ESheetMeshTexKind.WAR_BLUE, nil)
        ended = nil
        soldier.animNotify = SheetAnimMesh.AnimNotify(function(self, anim) ended = anim; who = self.name end, {name = "archer"})
        started = soldier:PlayAnim(ESheetMeshAnim.DIE, ESAWrapMode.ONCE, false, false)
        again = soldier:PlayAnim(ESheetMeshAnim.DIE, ESAWrapMode.ONCE, false, false)
        baked = SheetAnimInfo.Instance:GetAnimInfo(13, ESheetMeshAnim.DIE).keyframeCount
        notBaked = SheetAnimInfo.Instance:GetMeshInfo(14)
    )"));
    EXPECT_EQ(scripts.Global<bool>("started"), true);
    // Asking for the clip that is already playing is refused and does not restart it.
    EXPECT_EQ(scripts.Global<bool>("again"), false);
    // At 40 samples a second, 85 samples last 85 / 40 = 2.125 s, so playback takes longer than the
    // 0.7 s source clip.
    EXPECT_EQ(scripts.Global<int>("baked"), 85);
    EXPECT_EQ(scripts.Global<int>("notBaked"), 0);
    // 85 samples at 40 a second: the clip ends within 2.2 seconds of frames.
    for (int i = 0; i < 120 && scripts.IsNil("ended"); ++i) Frames(1);
    // If the callback never came, the loop would run out with ended still nil and this check would
    // fail.
    EXPECT_EQ(scripts.Global<int>("ended"), static_cast<int>(ESheetMeshAnim::DIE));
    EXPECT_EQ(scripts.Global<std::string>("who"), "archer");
    ASSERT_TRUE(Run("playing = soldier.isPlaying"));
    EXPECT_EQ(scripts.Global<bool>("playing"), false);
}

// Cut down to a byte, 258 would become 258 - 256 = 2, a valid tier with a packed model, so the
// range has to be checked on the full number. Kind 7 fits in a byte and must still be reported.
TEST_F(BattleScripts, BytesOutOfRangeFromAScriptAreReportedAndAddNothing) {
    // The call reports its error and returns, as every export does.
    ASSERT_TRUE(Run(R"(
        local go = GameObject.New("bad")
        bad = go:AddComponent(SheetAnimMesh)
        bad:Init(3, 258, 0, nil)
    )"));
    ASSERT_EQ(scripts.recorder.reports.size(), 1u);
    EXPECT_NE(scripts.recorder.reports.back().message.find("tier 258"), std::string::npos)
        << scripts.recorder.reports.back().message;
    ASSERT_TRUE(Run("bad:Init(7, 1, 0, nil)"));
    ASSERT_EQ(scripts.recorder.reports.size(), 2u);
    EXPECT_NE(scripts.recorder.reports.back().message.find("soldier kind 7"), std::string::npos);
    // Both failed calls leave no trace: nothing was baked and the object got no renderer.
    EXPECT_TRUE(SheetAnimInfo::Instance().meshList.empty());
    EXPECT_EQ(engine::GameObject::Find("bad")->GetComponent<engine::MeshRenderer>(), nullptr);
}

// The table mixes two live transforms with a number, a string, a destroyed object's transform and
// a GameObject. The centre depth is (10 + 14) / 2 = 12, and the later update with an empty table
// must not pull it away.
TEST_F(BattleScripts, TheWarCameraTakesTheTransformsOfATableAndSkipsEverythingElse) {
    ASSERT_TRUE(Run(R"(
        local go = GameObject.New("war")
        war = go:AddComponent(WarCamera)
        war:CreateCamera()
        local a = GameObject.New("a").transform
        local b = GameObject.New("b").transform
        local gone = GameObject.New("gone")
        a.position = Vector3.New(-4, 0, 10)
        b.position = Vector3.New(6, 2, 14)
        troops = {a, 42, "b", gone.transform, b, go}
        Object.Destroy(gone)
        war:InitCamera(troops, true)
        centre = war:GetPosition()
        war:UpdateCamera(troops)
        war:UpdateCamera({})
        war:Shake(true)
        speed = VQRUtils.LinearInterpokation(0.2, 1, 2, 10, 0.6, true)
        ground = VQRUtils.Tracing(Vector3.New(0, -1, 0), Vector3.New(3, 10, 4))
    )"));
    auto* war = engine::GameObject::Find("war")->GetComponent<WarCamera>();
    // Only a and b counted: their average is the centre the camera stands over.
    EXPECT_NEAR(war->mCenterPosition.z, 12, 0.5f);
    EXPECT_TRUE(war->mShaking);
    // 0.6 lies halfway between 0.2 and 1, so the result is halfway between 2 and 10: 2 + 0.5 * 8 =
    // 6.
    EXPECT_NEAR(*scripts.Global<float>("speed"), 6, 1e-5f);
    // The direction comes first and the start point second: straight down from (3, 10, 4) meets
    // the ground at height 0 with x unchanged.
    EXPECT_EQ(scripts.Global<engine::Vector3>("ground")->x, 3);
    EXPECT_EQ(scripts.Global<engine::Vector3>("ground")->y, 0);
}

}  // namespace

/*
 * Runs Lua scripts against the render pipeline settings, the blur and bloom components and the
 * list helpers, then compares script globals with the C++ side. The fixture binds the exports and
 * starts the interpreter before each test, and error reports are gathered in the scripts'
 * recorder. No frames are stepped here: the calls and assignments take effect at once. A value may
 * be corrected without a word or refused with a report, and the tests tell these two apart.
 */
#include <string>

#include "effects/lua/EffectsExports.h"
#include "effects/render/RapidBlur.h"
#include "tests/effects/EffectsFixture.h"
#include "tests/support/BoundScripts.h"
#include "ui/lua/UIExports.h"

namespace {

// A real interpreter with the effects exports beside the core's, the resources' and the UI's
// (cameras and canvases), as the Lua host binds them, over a world with an active pipeline.
class EffectsLua : public effectstest::EffectsTest {
protected:
    // The base is already constructed here, so the world and its pipeline exist before the exports
    // are registered and the interpreter starts.
    EffectsLua() {
        UIExports::Register();
        EffectsExports::Register();
        scripts.Start();
    }
    // The interpreter is stopped before the exports go. The members and the base are destroyed
    // only after this body, so the world outlives the scripts.
    ~EffectsLua() override {
        scripts.Stop();
        EffectsExports::Unregister();
        UIExports::Unregister();
    }
    ::testing::AssertionResult Run(const std::string& code) { return scripts.Run(code); }

    luatest::BoundScripts scripts;
};

TEST_F(EffectsLua, AScriptTunesThePipelineAndABadCascadeCountIsAReportedError) {
    // The values are read back after the refused cascade count of 0, which shows that the script
    // runs on and that the earlier count of 2 survives.
    ASSERT_TRUE(Run(R"(
        UrpSetting.renderScale = 3
        UrpSetting.mainLightShadowmapResolution = 1000
        UrpSetting.shadowCascadeCount = 2
        UrpSetting.postProcessOpen = false
        UrpSetting.maxAdditionalLightsCount = 2
        local asset = UrpSetting.GetUrpAsset()
        noData = asset:GetRenderData(-1) == nil and asset:GetRenderData(2) == nil
        hasData = asset:GetRenderData(0) ~= nil
        UrpSetting.shadowCascadeCount = 0
        after = { UrpSetting.renderScale, UrpSetting.mainLightShadowmapResolution, UrpSetting.shadowCascadeCount,
                  tostring(UrpSetting.postProcessOpen), UrpSetting.maxAdditionalLightsCount }
        afterText = table.concat(after, ",")
        made = UrpSetting.New() ~= nil
    )"));
    // The scale of 3 is limited to 2 and the resolution of 1000 becomes 1024, while the other
    // values return as set.
    EXPECT_EQ(scripts.Global<std::string>("afterText"), "2,1024,2,false,2");
    EXPECT_EQ(scripts.Global<bool>("noData"), true);
    EXPECT_EQ(scripts.Global<bool>("hasData"), true);
    EXPECT_EQ(scripts.Global<bool>("made"), true);
    // The C++ asset shows the same values, so the script's settings write to the live pipeline
    // asset and not to a copy.
    EXPECT_FLOAT_EQ(asset->renderScale(), 2);
    EXPECT_FALSE(asset->postProcessOpen);
    // Exactly one report is allowed: the corrected scale and resolution must not count as errors.
    ASSERT_EQ(scripts.recorder.reports.size(), 1u);
    EXPECT_NE(scripts.recorder.reports[0].message.find("shadow cascade count 0"), std::string::npos)
        << scripts.recorder.reports[0].message;
}

TEST_F(EffectsLua, AScriptListsCamerasOnTheBlurAndReadsItsState) {
    engine::Camera* ui = MakeCamera("UICamera", 10, 1);
    auto* blur = ui->gameObject()->AddComponent<RapidBlur>();
    // The blur is disabled before the script runs, so IsActive must be false even with a camera
    // listed, while a material is still available.
    blur->setEnabled(false);
    MakeCamera("Scene", 0);
    ASSERT_TRUE(Run(R"(
        local blur = GameObject.Find("UICamera"):GetComponent("RapidBlur")
        local scene = GameObject.Find("Scene"):GetComponent("Camera")
        added = blur:AddCamera(scene)
        again = blur:AddCamera(scene)
        blur.DownSampleNum = 1
        blur.uiCamera = GameObject.Find("UICamera"):GetComponent("Camera")
        count = #blur.Cameras
        active = blur:IsActive()
        material = blur:GetProperMaterial() ~= nil
        local bloom = GameObject.Find("Scene"):AddComponent("BloomEffect")
        bloom.EnvironmentRotateAngle = 45
        angle = bloom.EnvironmentRotateAngle
    )"));
    EXPECT_EQ(scripts.Global<float>("angle"), 45.0f);
    EXPECT_EQ(scripts.Global<bool>("added"), true);
    // Adding the same camera twice is refused with false and leaves the count at 1, so no camera
    // is listed twice.
    EXPECT_EQ(scripts.Global<bool>("again"), false);
    EXPECT_EQ(scripts.Global<int>("count"), 1);
    EXPECT_EQ(scripts.Global<bool>("active"), false);
    EXPECT_EQ(scripts.Global<bool>("material"), true);
    EXPECT_EQ(blur->DownSampleNum, 1);
    // The script's component must arrive as the very same camera object, not as a wrapper or copy.
    EXPECT_EQ(blur->uiCamera.get(), ui);
    EXPECT_TRUE(scripts.recorder.reports.empty());
}

TEST_F(EffectsLua, AScriptFillsCountsAndClearsItsColourAndPositionLists) {
    // The first colour has no alpha, and the point list starts with capacity 0; both additions
    // must work, as capacity is only a reservation and not a limit. A negative capacity gives nil
    // instead of an error that would end the script.
    ASSERT_TRUE(Run(R"(
        local colours = VQRUtils.CreateColorList(8)
        colours:Add({r = 1, g = 0, b = 0})
        colours:Add({r = 0, g = 1, b = 0, a = 0.5})
        local points = VQRUtils.CreateVector2List(0)
        points:Add({x = 1, y = 2})
        counts = table.concat({ colours.Count, colours.Capacity >= 8 and "kept" or "lost", points.Count }, ",")
        colours:Clear()
        cleared = colours.Count
        refused = VQRUtils.CreateColorList(-1) == nil
    )"));
    // Capacity is compared with "at least 8" in the script, because a list may reserve more than
    // was asked for.
    EXPECT_EQ(scripts.Global<std::string>("counts"), "2,kept,1");
    EXPECT_EQ(scripts.Global<int>("cleared"), 0);
    EXPECT_EQ(scripts.Global<bool>("refused"), true);
}

}  // namespace

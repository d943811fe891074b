/*
 * Runs a fog component for a frame and reads back the shader globals it publishes. The four
 * numbers in _FogParams are two straight lines, x * height + y and z * depth + w, so the tests
 * check them by evaluating the lines at their start and end distances.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "effects/render/PassHeightFogFactor.h"
#include "engine/pipeline/ShaderGlobals.h"
#include "engine/pipeline/ShaderProperty.h"
#include "engine/scene/GameObject.h"
#include "tests/support/WorldTest.h"

namespace {

using engine::ShaderGlobals;
using engine::ShaderProperty;

class HeightFog : public testsupport::WorldTest {
protected:
    // The fog member is created before this body runs, so the reset also clears anything published
    // during its creation.
    HeightFog() { ShaderGlobals::ResetForTests(); }
    ~HeightFog() override { ShaderGlobals::ResetForTests(); }
    PassHeightFogFactor* fog = engine::GameObject::Create("fog")->AddComponent<PassHeightFogFactor>();
    static std::optional<engine::Vector4> Params() { return ShaderGlobals::GetGlobalVector(ShaderProperty::ToID("_FogParams")); }
};

TEST_F(HeightFog, TheDefaultsPublishTheirColourIntensityAndFactorsWhenItStarts) {
    EXPECT_FALSE(Params());
    Frames(1);
    ASSERT_TRUE(Params());
    EXPECT_EQ(*Params(), (engine::Vector4{-0.1f, 1, -0.1f, 1}));
    EXPECT_EQ(ShaderGlobals::GetGlobalColor(ShaderProperty::ToID("_FogColor")), (engine::Color{0.5f, 0.5f, 0.5f, 1}));
    EXPECT_EQ(ShaderGlobals::GetGlobalFloat(ShaderProperty::ToID("_HeightFogIntensity")), 1.0f);
}

TEST_F(HeightFog, AllDistancesAtZeroPublishNoFactors) {
    fog->heightEnd = 0;
    fog->depthEnd = 0;
    Frames(1);
    EXPECT_FALSE(Params());
    EXPECT_TRUE(ShaderGlobals::GetGlobalColor(ShaderProperty::ToID("_FogColor")));
}

TEST_F(HeightFog, FactorsAreOneAtTheStartAndZeroAtTheEndAndEqualEndsStayFinite) {
    fog->heightStart = 2;
    fog->heightEnd = 6;
    fog->depthStart = 5;
    fog->depthEnd = 5;
    Frames(1);
    const engine::Vector4 p = *Params();
    // From 2 to 6 the line is -0.25 * h + 1.5, giving 1 at 2 and 0 at 6.
    EXPECT_FLOAT_EQ(p.x * 2 + p.y, 1);
    EXPECT_NEAR(p.x * 6 + p.y, 0, 1e-6);
    EXPECT_TRUE(std::isfinite(p.z) && std::isfinite(p.w));
    EXPECT_NEAR(p.z * 5 + p.w, 1, 1e-2);
    // The factor must drop from about 1 to below 0 within 0.001, so equal ends need a very steep
    // but finite slope.
    EXPECT_LT(p.z * 5.001f + p.w, 0) << "a hard step just past the distance";
}

}  // namespace

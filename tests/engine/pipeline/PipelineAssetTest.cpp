/*
 * Checks the rules of the pipeline asset's setters, its renderer list and its JSON decoder. A
 * table drives the setters that clamp, round or ignore a value, and a separate test covers the
 * setter that throws. The decoder tests feed out-of-range numbers through the same rules, so a
 * value set in code and one read from JSON end up alike.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <stdexcept>
#include <string>

#include "engine/pipeline/PipelineAsset.h"
#include "engine/pipeline/PipelineAssetPayload.h"

namespace {

using engine::PipelineAsset;

// One row of the setter table: write changes a fresh asset and read fetches the value to compare
// with expected. Plain function pointers are enough because the lambdas in the table capture
// nothing.
struct SetterCase {
    const char* name;
    void (*write)(PipelineAsset&);
    float expected;
    float (*read)(const PipelineAsset&);
};

// GoogleTest finds this by argument-dependent lookup and prints the case name on failure instead
// of the raw bytes of the struct.
void PrintTo(const SetterCase& c, std::ostream* out) { *out << c.name; }

// These readers share one signature so that a single table can hold float and integer settings.
// The integers used here, up to 4096, convert to float exactly.
float scale(const PipelineAsset& a) { return a.renderScale(); }
float shadowmap(const PipelineAsset& a) { return static_cast<float>(a.mainLightShadowmapResolution()); }
float lights(const PipelineAsset& a) { return static_cast<float>(a.maxAdditionalLightsCount()); }
float cascades(const PipelineAsset& a) { return static_cast<float>(a.shadowCascadeCount()); }

class PipelineAssetSetters : public ::testing::TestWithParam<SetterCase> {};

TEST_P(PipelineAssetSetters, KeepTheirRules) {
    PipelineAsset asset("Pipeline");
    GetParam().write(asset);
    EXPECT_FLOAT_EQ(GetParam().read(asset), GetParam().expected);
}

// Rounding goes to the nearest power of two by distance. 1000 is 24 from 1024 but 488 from 512, so
// it stores 1024, while 700 is 188 from 512 and 324 from 1024, so it stores 512. The not-a-number
// row expects 1, the scale a new asset starts with. The last lambda turns the row's name into the
// test's name, so names must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, PipelineAssetSetters,
    ::testing::Values(
        SetterCase{"RenderScaleAboveTwoStoresTwo", [](PipelineAsset& a) { a.setRenderScale(3); }, 2, scale},
        SetterCase{"RenderScaleBelowATenthStoresATenth", [](PipelineAsset& a) { a.setRenderScale(0.01f); }, 0.1f, scale},
        SetterCase{"RenderScaleNotANumberKeepsTheValue", [](PipelineAsset& a) { a.setRenderScale(std::nanf("")); }, 1, scale},
        SetterCase{"Shadowmap1000StoresTheNearestPowerOfTwo",
                   [](PipelineAsset& a) { a.setMainLightShadowmapResolution(1000); }, 1024, shadowmap},
        SetterCase{"Shadowmap700StoresTheNearerLowerPower",
                   [](PipelineAsset& a) { a.setMainLightShadowmapResolution(700); }, 512, shadowmap},
        SetterCase{"Shadowmap5000StoresTheLargest",
                   [](PipelineAsset& a) { a.setMainLightShadowmapResolution(5000); }, 4096, shadowmap},
        SetterCase{"Shadowmap10StoresTheSmallest", [](PipelineAsset& a) { a.setMainLightShadowmapResolution(10); }, 256,
                   shadowmap},
        SetterCase{"LightsAboveThePerObjectLimitAreCapped",
                   [](PipelineAsset& a) { a.setMaxAdditionalLightsCount(20); }, PipelineAsset::kMaxPerObjectLights, lights},
        SetterCase{"NegativeLightsStoreNone", [](PipelineAsset& a) { a.setMaxAdditionalLightsCount(-3); }, 0, lights},
        SetterCase{"ThreeCascadesAreStored", [](PipelineAsset& a) { a.setShadowCascadeCount(3); }, 3, cascades}),
    [](const auto& info) { return std::string(info.param.name); });

// Unlike the clamping setters, this one throws, and it must do so before it touches the stored
// count.
TEST(PipelineAssetCascades, OutOfRangeCountsAreRefusedAndKeepThePreviousValue) {
    PipelineAsset asset("Pipeline");
    // A known value is set first, so the check after each throw can tell an unchanged count from a
    // newly written one.
    asset.setShadowCascadeCount(2);
    for (int bad : {0, 5, -1}) {
        EXPECT_THROW(asset.setShadowCascadeCount(bad), std::invalid_argument) << bad;
        EXPECT_EQ(asset.shadowCascadeCount(), 2) << bad;
    }
}

TEST(PipelineAssetRendererData, IndexOutsideTheListReadsNullAndChangesNothing) {
    PipelineAsset asset("Pipeline");
    auto forward = std::make_shared<engine::ForwardRendererData>();
    auto ui = std::make_shared<engine::UIRendererData>();
    asset.rendererDataList = {forward, ui};
    EXPECT_EQ(asset.GetRenderData(0), forward);
    EXPECT_EQ(asset.GetRenderData(1), ui);
    // With two entries the valid indexes are 0 and 1, so -1 and 2 test both sides of the range.
    EXPECT_EQ(asset.GetRenderData(-1), nullptr);
    EXPECT_EQ(asset.GetRenderData(2), nullptr);

    auto data = std::make_shared<engine::PostProcessData>("CustomPostProcessData");
    asset.SetForWardRendererPostProcessData(data, 5);
    asset.SetForWardRendererPostProcessData(data, -1);
    asset.SetForWardRendererPostProcessData(data, 1);  // UI renderer data has no post-processing
    // Checked after all three calls, so neither a bad index nor the UI entry may fall back to the
    // forward renderer.
    EXPECT_EQ(forward->postProcessData, nullptr);
    asset.SetForWardRendererPostProcessData(data, 0);
    EXPECT_EQ(forward->postProcessData, data);
}

// Passes the text to the decoder as a pointer and a byte count. The string belongs to the caller
// and outlives the call, and why receives the reason for a refusal.
std::shared_ptr<engine::Asset> decode(const std::string& json, const engine::AssetType& type, std::string* why) {
    return engine::PipelineAssetPayload::Decode("asset", type,
                                                {reinterpret_cast<const std::uint8_t*>(json.data()), json.size()}, why);
}

TEST(PipelineAssetPayload, ReadsRenderersAndSettingsThroughTheSetters) {
    std::string why;
    // The cast gives null both for a refused payload and for an asset of another type, so the
    // assertion below covers both.
    const auto decoded = std::dynamic_pointer_cast<PipelineAsset>(decode(
        R"({"renderers": [{"kind": "forward"}, {"kind": "ui", "name": "UI"}], "renderScale": 5,
            "mainLightShadowmapResolution": 1000, "shadowCascadeCount": 2, "postProcessOpen": false,
            "depthRTScale": 0.5})",
        engine::AssetType::PipelineAsset, &why));
    ASSERT_NE(decoded, nullptr) << why;
    ASSERT_EQ(decoded->rendererDataList.size(), 2u);
    EXPECT_NE(dynamic_cast<engine::ForwardRendererData*>(decoded->rendererDataList[0].get()), nullptr);
    EXPECT_EQ(decoded->rendererDataList[1]->name(), "UI");
    // The payload asks for 5 and the setter's upper limit stores 2. Likewise, the shadowmap size
    // of 1000 becomes 1024.
    EXPECT_FLOAT_EQ(decoded->renderScale(), 2);
    EXPECT_EQ(decoded->mainLightShadowmapResolution(), 1024);
    EXPECT_EQ(decoded->shadowCascadeCount(), 2);
    EXPECT_FALSE(decoded->postProcessOpen);
    EXPECT_FLOAT_EQ(decoded->depthRTScale, 0.5f);

    const auto plain = std::dynamic_pointer_cast<PipelineAsset>(decode("{}", engine::AssetType::PipelineAsset, &why));
    ASSERT_NE(plain, nullptr);
    // With no renderers key, the decoded asset still gets one renderer.
    ASSERT_EQ(plain->rendererDataList.size(), 1u);
    EXPECT_NE(decode("{}", engine::AssetType::PostProcessData, &why), nullptr);
}

TEST(PipelineAssetPayload, RefusesWhatDoesNotFitWithAReason) {
    // The cases are a root that is not an object, an unknown renderer kind, a cascade count the
    // setter refuses, text in place of a number and a number in place of a list.
    for (const char* bad : {"[]", R"({"renderers": [{"kind": "deferred"}]})", R"({"shadowCascadeCount": 9})",
                            R"({"renderScale": "big"})", R"({"renderers": 3})"}) {
        // Declared inside the loop so that a reason left by an earlier payload cannot satisfy the
        // check for this one.
        std::string why;
        EXPECT_EQ(decode(bad, engine::AssetType::PipelineAsset, &why), nullptr) << bad;
        EXPECT_FALSE(why.empty()) << bad;
    }
}

}  // namespace

/*
 * Builds a camera template from JSON, instantiates it and reads the settings back from the
 * components of the copy. Component types have to be registered before decoding, which the
 * fixture's constructor does, and asset references go through a lookup that the fixture supplies.
 * One test follows good values from JSON to the live object, and the other checks that a value of
 * the wrong type yields no template and an error naming the field.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "effects/render/ColorComposition.h"
#include "effects/render/EffectComponentFields.h"
#include "effects/render/PassHeightFogFactor.h"
#include "effects/render/PlanarReflection.h"
#include "effects/render/RapidBlur.h"
#include "engine/templates/GameObjectTemplate.h"
#include "engine/templates/Instantiate.h"
#include "tests/support/WorldTest.h"

namespace {

using nlohmann::json;

// A braced list of pairs that each start with a string becomes a JSON object, so this gives an
// object with "type" and "fields".
json component(const std::string& type, json fields) { return {{"type", type}, {"fields", std::move(fields)}}; }

class EffectTemplates : public testsupport::WorldTest {
protected:
    EffectTemplates() { RegisterEffectComponents(); }

    // The null check here does not stop the test, so a caller must assert on the result before
    // using root().
    std::shared_ptr<engine::GameObjectTemplate> Decode(const json& root) {
        std::string why;
        auto made = engine::GameObjectTemplate::FromJson("camera", root, lookup, &why);
        EXPECT_NE(made, nullptr) << why;
        return made;
    }

    std::shared_ptr<engine::Material> overlay = std::make_shared<engine::Material>("overlay", nullptr);
    // Captures the fixture and reads overlay when called. The requested asset type is ignored, and
    // unknown names give null.
    engine::TemplateAssetLookup lookup = [this](const std::string& name, const engine::AssetType&) {
        return name == "overlay" ? std::static_pointer_cast<engine::Asset>(overlay) : nullptr;
    };
};

TEST_F(EffectTemplates, AnInstantiatedCameraCarriesItsBlurCompositionReflectionAndFogSettings) {
    const auto camera = Decode({{"components",
                                 {component("ColorComposition", {{"BlitMat", {{"asset", "overlay"}, {"kind", "Material"}}}}),
                                  component("RapidBlur", {{"enabled", false}, {"DownSampleNum", 3}, {"needBlack", false}}),
                                  component("PlanarReflection", {{"textureSize", 256}, {"reflectDir", 2}}),
                                  component("PassHeightFogFactor", {{"heightEnd", 30}, {"color", {1, 0, 0}}})}}});
    ASSERT_NE(camera, nullptr);
    engine::GameObject* copy = engine::Instantiate(*camera->root());
    const auto* composition = copy->GetComponent<ColorComposition>();
    ASSERT_NE(composition, nullptr);
    EXPECT_EQ(composition->BlitMat, overlay);
    const auto* blur = copy->GetComponent<RapidBlur>();
    ASSERT_NE(blur, nullptr);
    EXPECT_FALSE(blur->enabled());
    EXPECT_EQ(blur->DownSampleNum, 3);
    EXPECT_FALSE(blur->needBlack);
    const auto* reflection = copy->GetComponent<PlanarReflection>();
    ASSERT_NE(reflection, nullptr);
    EXPECT_EQ(reflection->textureSize, 256);
    // The number 2 in the JSON has to decode to this enumerator.
    EXPECT_EQ(reflection->reflectDir, ReflDirection::Z);
    const auto* fog = copy->GetComponent<PassHeightFogFactor>();
    ASSERT_NE(fog, nullptr);
    EXPECT_FLOAT_EQ(fog->heightEnd, 30);
    // The JSON gives three channels, so this also checks the alpha that decoding fills in.
    EXPECT_EQ(fog->color, engine::Color::red());
}

TEST_F(EffectTemplates, AFieldOfTheWrongShapeRefusesTheTemplate) {
    std::string why;
    EXPECT_EQ(engine::GameObjectTemplate::FromJson(
                  "bad", {{"components", {component("PlanarReflection", {{"textureSize", "big"}})}}}, lookup, &why),
              nullptr);
    EXPECT_NE(why.find("textureSize"), std::string::npos) << why;
}

}  // namespace

// A small skinned arm from a template: two bones, a triangle weighted to them, a clip that
// lifts the forearm. Sampling the clip onto an instance and baking gives the posed geometry.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/animation/Animation.h"
#include "engine/bundle/RenderAssetPayload.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/templates/GameObjectTemplate.h"
#include "engine/templates/Instantiate.h"
#include "engine/templates/KitComponents.h"
#include "tests/engine/math/MathTestUtil.h"
#include "tests/support/WorldTest.h"

namespace {

using engine::AnimationClip;
using engine::GameObject;
using engine::Mesh;
using engine::SkinnedMeshRenderer;
using engine::Vector3;
using nlohmann::json;

void ExpectNear(const Vector3& actual, const Vector3& expected) { EXPECT_TRUE(mathtest::Near(actual, expected, 1e-4f)); }

std::shared_ptr<AnimationClip> DecodeClip(const json& payload, std::string* why = nullptr) {
    const std::string text = payload.dump();
    const auto bytes = std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
    return std::dynamic_pointer_cast<AnimationClip>(
        engine::RenderAssetPayload::Decode("lift", engine::AssetType::AnimationClip, bytes, {}, why));
}

class SkinnedBake : public testsupport::WorldTest {
protected:
    void SetUp() override { engine::RegisterKitComponents(); }

    // The arm stands at x = 2 in the template; the mesh hangs off a body at x = 1.
    std::shared_ptr<engine::GameObjectTemplate> Arm(json meshFields, std::string* why = nullptr) {
        json root = {{"name", "soldier"},
                     {"children",
                      {{{"name", "hips"}, {"children", {{{"name", "arm"}, {"position", {2, 0, 0}}}}}},
                       {{"name", "body"},
                        {"position", {1, 0, 0}},
                        {"components", {{{"type", "SkinnedMeshRenderer"}, {"fields", std::move(meshFields)}}}}}}}};
        return engine::GameObjectTemplate::FromJson("soldier", root, nullptr, why);
    }
    static json ArmFields() {
        return {{"mesh",
                 {{"name", "body"},
                  {"vertices", {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}},
                  {"subMeshes", {{0, 1, 2}, {2, 1, 0}}},
                  {"boneWeights", {{0, 1}, {1, 1}, {0, 0.5, 1, 0.5}}}}},
                {"bones", {{{"node", "hips"}}, {{"node", "hips/arm"}}}}};
    }
};

TEST_F(SkinnedBake, AnInstanceBakesItsBindPoseAndThenThePoseAClipSamples) {
    const auto arm = Arm(ArmFields());
    ASSERT_NE(arm, nullptr);
    GameObject* instance = engine::Instantiate(*arm->root());
    auto* smr = instance->GetComponentInChildren<SkinnedMeshRenderer>();
    ASSERT_NE(smr, nullptr);
    // The copy's bones are the copy's own objects, not the template's.
    ASSERT_EQ(smr->bones.size(), 2u);
    EXPECT_EQ(smr->bones[1].get(), instance->transform()->Find("hips/arm"));

    Mesh baked;
    smr->BakeMesh(baked);
    ASSERT_EQ(baked.vertexCount(), 3);
    ExpectNear(baked.vertices[1], {1, 0, 0});
    ExpectNear(baked.vertices[2], {1, 1, 0});
    EXPECT_EQ(baked.subMeshCount(), 2);
    EXPECT_EQ(baked.GetTriangles(1), (std::vector<int>{2, 1, 0}));
    EXPECT_TRUE(baked.boneWeights.empty());

    const auto clip = DecodeClip({{"length", 1},
                                  {"curves",
                                   {{{"path", "hips/arm"},
                                     {"property", "localPosition"},
                                     {"keys", {{0, 2, 0, 0}, {1, 2, 4, 0}}}}}}});
    ASSERT_NE(clip, nullptr);
    clip->SampleAnimation(*instance, 0.5f);
    smr->BakeMesh(baked);
    // The forearm rose by 2: its vertex follows whole, the shared one by half.
    ExpectNear(baked.vertices[0], {0, 0, 0});
    ExpectNear(baked.vertices[1], {1, 2, 0});
    ExpectNear(baked.vertices[2], {1, 2, 0});
    // The template itself is not moved by sampling its instance.
    EXPECT_EQ(arm->root()->transform()->Find("hips/arm")->localPosition().y, 0);
}

TEST_F(SkinnedBake, RotationCurvesTurnTheBoneAndADestroyedBoneKeepsItsShareInTheBindPose) {
    const auto arm = Arm(ArmFields());
    GameObject* instance = engine::Instantiate(*arm->root());
    auto* smr = instance->GetComponentInChildren<SkinnedMeshRenderer>();
    const auto turn = DecodeClip({{"length", 1},
                                  {"curves",
                                   {{{"path", "hips"},
                                     {"property", "localEulerAngles"},
                                     {"keys", {{0, 0, 0, 0}, {1, 0, 0, 90}}}}}}});
    ASSERT_NE(turn, nullptr);
    turn->SampleAnimation(*instance, 1);
    Mesh baked;
    smr->BakeMesh(baked);
    // A quarter turn about z moves the hips' vertex at world (1, 0, 0) to (0, 1, 0), and the
    // forearm (with its vertex) from (2, 0, 0) to (0, 2, 0); the body at x = 1 sees both from
    // one unit to their right.
    ExpectNear(baked.vertices[0], {-1, 1, 0});
    ExpectNear(baked.vertices[1], {-1, 2, 0});

    engine::Object::Destroy(instance->transform()->Find("hips/arm")->gameObject());
    smr->BakeMesh(baked);
    ExpectNear(baked.vertices[1], {1, 0, 0});
}

TEST_F(SkinnedBake, TemplatesWithBadMeshesAndClipsWithBadCurvesAreRejected) {
    struct Case {
        const char* name;
        json fields;
    };
    json badIndex = ArmFields();
    badIndex["mesh"]["subMeshes"] = {{0, 1, 3}};
    json badBone = ArmFields();
    badBone["mesh"]["boneWeights"] = {{0, 1}, {2, 1}, {0, 1}};
    json shortWeights = ArmFields();
    shortWeights["mesh"]["boneWeights"] = {{0, 1}};
    for (const Case& c : {Case{"index", badIndex}, Case{"bone", badBone}, Case{"weights", shortWeights}}) {
        std::string why;
        EXPECT_EQ(Arm(c.fields, &why), nullptr) << c.name;
        EXPECT_NE(why.find("mesh"), std::string::npos) << c.name << ": " << why;
    }
    for (const json& curves : {json{{{"path", "a"}, {"property", "colour"}, {"keys", {{0, 1, 1, 1}}}}},
                               json{{{"path", "a"}, {"property", "localScale"}, {"keys", {{1, 1, 1, 1}, {0, 1, 1, 1}}}}},
                               json{{{"path", "a"}, {"property", "localScale"}, {"keys", {{0, 1, 1}}}}}}) {
        std::string why;
        EXPECT_EQ(DecodeClip({{"length", 1}, {"curves", curves}}, &why), nullptr) << curves.dump();
        EXPECT_NE(why.find("curve"), std::string::npos) << why;
    }
}

}  // namespace

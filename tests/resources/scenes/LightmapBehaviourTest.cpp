/*
 * Checks how baked lighting data reaches the engine and how that data is read from a bundle.
 * SetupLightmap copies the fog, ambient, reflection and lightmap values of a SceneData into global
 * render settings, then gives the recorded renderers their lightmap slots by position in the
 * hierarchy. ChangeLightmap and ResetLightmap switch these slots afterwards. Further tests decode
 * SceneData from JSON payloads up to a size cap, and check that SceneInfo destroys its panel along
 * with itself.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/bundle/AssetPayload.h"
#include "engine/render/LightmapSettings.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "resources/scenes/LightmapBehaviour.h"
#include "resources/scenes/SceneInfo.h"
#include "resources/scenes/SceneTemplates.h"
#include "tests/support/EngineLogCapture.h"
#include "tests/support/WorldTest.h"

namespace {

using engine::LightmapSettings;
using engine::MeshRenderer;
using engine::RenderSettings;
using engine::Texture2D;

// One texel with four zero bytes is enough, since the tests compare names and pointers and not
// pixels.
std::shared_ptr<Texture2D> map(const std::string& name) { return std::make_shared<Texture2D>(name, 1, 1, std::vector<std::uint8_t>(4, 0)); }

// A baked object: root (renderer 0) with children a (renderer 1), b (inactive, not counted) and
// c (renderer 2), whose child d carries renderer 3.
class LightmapTest : public testsupport::WorldTest {
protected:
    LightmapTest() {
        root = engine::GameObject::Create("baked");
        renderers.push_back(root->AddComponent<MeshRenderer>());
        for (const char* name : {"a", "b", "c"}) {
            engine::GameObject* child = engine::GameObject::Create(name, root->transform());
            auto* renderer = child->AddComponent<MeshRenderer>();
            // The inactive renderer is kept apart, so the positions in renderers match the numbers
            // that baked records use: root 0, a 1, c 2, d 3.
            if (std::string(name) == "b") {
                child->SetActive(false);
                hidden = renderer;
            } else {
                renderers.push_back(renderer);
            }
        }
        // d is added after the loop and lies below c, so it comes last in the numbering.
        engine::GameObject* d = engine::GameObject::Create("d", root->transform()->Find("c"));
        renderers.push_back(d->AddComponent<MeshRenderer>());
        lightmap = root->AddComponent<LightmapBehaviour>();
        data = std::make_shared<SceneData>("town_light");
        data->Fog = true;
        data->FogMode = engine::FogMode::Exponential;
        data->FogColor = {0.1f, 0.2f, 0.3f, 1};
        data->FogDensity = 0.05f;
        data->FogStartDistance = 10;
        data->FogEndDistance = 90;
        data->AmbientLight = {0.4f, 0.5f, 0.6f, 1};
        // Three maps make 0 to 2 the valid slots, and 3 the first one past the end.
        data->LightmapColors = {map("l0"), map("l1"), map("l2")};
        data->LightProbes = std::make_shared<engine::RawAsset>("probes", engine::AssetType::LightProbes, std::vector<std::uint8_t>{});
    }
    ~LightmapTest() override {
        // These settings are static and would carry baked values into the next test, such as the
        // editor test, which expects an empty list at its start.
        LightmapSettings::lightmaps.clear();
        LightmapSettings::lightProbes.reset();
        RenderSettings::defaultReflectionMode = engine::DefaultReflectionMode::Skybox;
        RenderSettings::customReflection.reset();
    }

    engine::GameObject* root = nullptr;
    // These are plain pointers to components that belong to their game objects. The order is the
    // numbering used by RendererRefs.
    std::vector<MeshRenderer*> renderers;
    MeshRenderer* hidden = nullptr;
    LightmapBehaviour* lightmap = nullptr;
    std::shared_ptr<SceneData> data;
};

TEST_F(LightmapTest, TheSceneTakesTheBakedSettings) {
    lightmap->SetupLightmap(data);
    EXPECT_TRUE(RenderSettings::fog);
    EXPECT_EQ(RenderSettings::fogMode, engine::FogMode::Exponential);
    EXPECT_FLOAT_EQ(RenderSettings::fogColor.b, 0.3f);
    EXPECT_FLOAT_EQ(RenderSettings::fogDensity, 0.05f);
    EXPECT_FLOAT_EQ(RenderSettings::fogStartDistance, 10);
    EXPECT_FLOAT_EQ(RenderSettings::fogEndDistance, 90);
    EXPECT_FLOAT_EQ(RenderSettings::ambientSkyColor.g, 0.5f);
    EXPECT_EQ(RenderSettings::defaultReflectionMode, engine::DefaultReflectionMode::Skybox) << "no cubemap: reflections stay";
    EXPECT_EQ(LightmapSettings::lightmapsMode, engine::LightmapsMode::NonDirectional);
    ASSERT_EQ(LightmapSettings::lightmaps.size(), 3u);
    EXPECT_EQ(LightmapSettings::lightmaps[2].lightmapColor->name(), "l2");
    // The data has no ShadowMasks at all, so the slot exists with a null mask.
    EXPECT_EQ(LightmapSettings::lightmaps[0].shadowMask, nullptr);
    EXPECT_EQ(LightmapSettings::lightProbes, data->LightProbes);
    EXPECT_EQ(lightmap->GetSceneLightmapNum(), 3);

    data->RelectionProb = std::make_shared<engine::Cubemap>("sky", 16);
    // A second set-up on the same behaviour applies the data again. This time a cubemap is
    // present, so the reflection mode switches to Custom.
    lightmap->SetupLightmap(data);
    EXPECT_EQ(RenderSettings::defaultReflectionMode, engine::DefaultReflectionMode::Custom);
    EXPECT_EQ(RenderSettings::customReflection, data->RelectionProb);
}

TEST_F(LightmapTest, AShortMaskListLeavesTheLastSlotsWithoutMasks) {
    // One mask stands against three maps: slot 0 takes it, and slots 1 and 2 are still created,
    // with null masks and a log message.
    data->ShadowMasks = {map("m0")};
    testsupport::EngineLogCapture log;
    lightmap->SetupLightmap(data);
    ASSERT_EQ(LightmapSettings::lightmaps.size(), 3u);
    EXPECT_EQ(LightmapSettings::lightmaps[0].shadowMask->name(), "m0");
    EXPECT_EQ(LightmapSettings::lightmaps[1].shadowMask, nullptr);
    EXPECT_EQ(LightmapSettings::lightmaps[2].shadowMask, nullptr);
    EXPECT_FALSE(log.messages().empty());
}

TEST_F(LightmapTest, RenderersTakeTheirSlotsInHierarchyOrderAndBadRecordsAreSkipped) {
    // Each record holds a renderer number, a slot, and the scale and offset. The first three are
    // valid and out of order on purpose, so the match must come from the number and not from the
    // place in the list. The last four each break one bound: renderers run from 0 to 3 and slots
    // from 0 to 2.
    data->RendererRefs = {{3, 2, {0.5f, 0.5f, 0.25f, 0}},  // d, the grandchild
                          {0, 0, {1, 1, 0, 0}},           // the root itself
                          {1, 1, {0.5f, 0.5f, 0, 0.5f}},  // a
                          {4, 0, {1, 1, 0, 0}},           // past the active renderers
                          {-1, 0, {1, 1, 0, 0}},
                          {2, 3, {1, 1, 0, 0}},   // c, with a slot past the lightmaps
                          {2, -1, {1, 1, 0, 0}}};
    testsupport::EngineLogCapture log;
    lightmap->SetupLightmap(data);
    // The list has four entries although five renderers exist, because the one on the inactive b
    // is not collected.
    ASSERT_EQ(lightmap->MeshRenderers.size(), 4u);
    EXPECT_EQ(lightmap->MeshRenderers[3].get(), renderers[3]);
    EXPECT_EQ(renderers[3]->lightmapIndex, 2);
    EXPECT_FLOAT_EQ(renderers[3]->lightmapScaleOffset.z, 0.25f);
    EXPECT_EQ(renderers[0]->lightmapIndex, 0);
    EXPECT_EQ(renderers[1]->lightmapIndex, 1);
    // Both records for c name a real renderer but a bad slot, 3 and -1, so its index keeps the
    // default -1.
    EXPECT_EQ(renderers[2]->lightmapIndex, -1) << "bad slots leave the renderer as it was";
    EXPECT_EQ(hidden->lightmapIndex, -1);
    EXPECT_EQ(log.messages().size(), 4u) << "one warning per bad record";

    // Three lightmaps are applied, so the slot becomes 3, where no baked map exists. Renderer c
    // gets it too, although it had no valid record.
    lightmap->ChangeLightmap();
    EXPECT_EQ(renderers[3]->lightmapIndex, 3) << "the slot past the applied lightmaps";
    EXPECT_EQ(renderers[0]->lightmapIndex, 3);
    EXPECT_EQ(renderers[2]->lightmapIndex, 3);
    // The reset goes back to the recorded slot, which is 0 for the root.
    lightmap->ResetLightmap();
    EXPECT_EQ(renderers[0]->lightmapIndex, 0);
}

TEST_F(LightmapTest, TheEditorFormAppliesItsAssetWhenEnabled) {
    engine::GameObject* other = engine::GameObject::Create("editor");
    // The object is inactive while the component is added, so enabling waits until sceneData is
    // set. On an active object it would come before there was anything to apply.
    other->SetActive(false);
    auto* editor = other->AddComponent<EditorLightmapBehavior>();
    editor->sceneData = data;
    EXPECT_TRUE(LightmapSettings::lightmaps.empty());
    other->SetActive(true);
    EXPECT_EQ(LightmapSettings::lightmaps.size(), 3u);
    EXPECT_EQ(editor->GetSceneLightmapNum(), 3);
}

TEST_F(LightmapTest, ReleaseDropsTheBakedReferences) {
    // One record is enough to show that the list is emptied. The plain values, such as Fog,
    // survive a release.
    data->RendererRefs = {{0, 0, {}}};
    data->Release();
    EXPECT_TRUE(data->LightmapColors.empty());
    EXPECT_TRUE(data->RendererRefs.empty());
    EXPECT_EQ(data->LightProbes, nullptr);
    EXPECT_TRUE(data->Fog) << "the settings stay";
}

TEST(SceneDataAsset, ReadsFromABundlePayloadAndRefusesOversizedLists) {
    // The payload names its class as text, so the scene classes are registered before anything is
    // decoded.
    RegisterSceneComponents();
    const auto texture = map("lm");
    engine::BundleAssets bundle;
    // The bundle resolves the name lm to this very texture, so the pointer comparison below shows
    // that the reference was looked up and not rebuilt. Other names give null.
    bundle.find = [&](const std::string& name, const engine::AssetType&) -> std::shared_ptr<engine::Asset> {
        return name == "lm" ? texture : nullptr;
    };
    // The null in LightmapColors must keep its place as an empty slot, or later maps would move
    // down and the slot numbers in RendererRefs would point at the wrong ones. FogMode 3 stands
    // for ExponentialSquared.
    const std::string text = R"({"class": "SceneData", "fields": {"Fog": true, "FogMode": 3, "FogColor": [1, 0, 0],
        "LightmapColors": [{"asset": "lm", "kind": "Texture2D"}, null],
        "RendererRefs": [{"RendererIndex": 2, "LightmapIndex": 1, "LightmapOffsetScale": [0.5, 0.5, 0, 0]}]}})";
    std::string why;
    // The span only views the bytes of text, so the string has to stay alive during the call.
    const auto asset = std::dynamic_pointer_cast<SceneData>(engine::AssetPayload::Decode(
        "town", engine::AssetType::SceneData, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()), bundle, &why));
    ASSERT_NE(asset, nullptr) << why;
    EXPECT_TRUE(asset->type().IsA(engine::AssetType::DataAsset));
    EXPECT_EQ(asset->FogMode, engine::FogMode::ExponentialSquared);
    ASSERT_EQ(asset->LightmapColors.size(), 2u);
    EXPECT_EQ(asset->LightmapColors[0], texture);
    EXPECT_EQ(asset->LightmapColors[1], nullptr);
    ASSERT_EQ(asset->RendererRefs.size(), 1u);
    EXPECT_EQ(asset->RendererRefs[0].RendererIndex, 2);

    // A number where a list is expected refuses the whole asset, even though the class name is
    // valid.
    const std::string bad = R"({"class": "SceneData", "fields": {"RendererRefs": 5}})";
    EXPECT_EQ(engine::AssetPayload::Decode("bad", engine::AssetType::SceneData,
                                           std::span(reinterpret_cast<const std::uint8_t*>(bad.data()), bad.size()), bundle, &why),
              nullptr);
}

// An asset's lists are read up to the cap, and one entry more refuses the whole asset.
TEST(SceneDataAsset, ListsLongerThanTheCapRefuseTheAsset) {
    RegisterSceneComponents();
    engine::BundleAssets bundle;
    bundle.find = [](const std::string&, const engine::AssetType&) -> std::shared_ptr<engine::Asset> { return nullptr; };
    const auto decode = [&](const char* key, const nlohmann::json& entry, std::size_t count) {
        // json(count, entry) builds an array of count copies, so one helper can make a list of any
        // length for either field.
        const nlohmann::json payload = {{"class", "SceneData"}, {"fields", {{key, nlohmann::json(count, entry)}}}};
        const std::string text = payload.dump();
        std::string why;
        return std::dynamic_pointer_cast<SceneData>(engine::AssetPayload::Decode(
            "big", engine::AssetType::SceneData, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()),
            bundle, &why));
    };
    // The smallest valid entries are used: null for an asset reference, and an empty object for a
    // record, whose fields may all be left out.
    const nlohmann::json reference = nullptr;
    const nlohmann::json record = nlohmann::json::object();

    // The cap itself is still allowed, so an asset with exactly kMaxEntries entries decodes in
    // full, and one more gives null instead of a shortened list.
    const auto atCap = decode("LightmapColors", reference, SceneData::kMaxEntries);
    ASSERT_NE(atCap, nullptr);
    EXPECT_EQ(atCap->LightmapColors.size(), SceneData::kMaxEntries);
    EXPECT_EQ(decode("LightmapColors", reference, SceneData::kMaxEntries + 1), nullptr);

    const auto recordsAtCap = decode("RendererRefs", record, SceneData::kMaxEntries);
    ASSERT_NE(recordsAtCap, nullptr);
    EXPECT_EQ(recordsAtCap->RendererRefs.size(), SceneData::kMaxEntries);
    EXPECT_EQ(decode("RendererRefs", record, SceneData::kMaxEntries + 1), nullptr);
}

TEST_F(LightmapTest, SceneInfoTakesItsPanelWithIt) {
    engine::GameObject* panel = engine::GameObject::Create("panel", root->transform());
    auto* info = root->AddComponent<SceneInfo>();
    info->sceneInfoGo = panel;
    engine::GameObject* bare = engine::GameObject::Create("bare");
    bare->AddComponent<SceneInfo>();
    // Just the component is destroyed, so its own object lives on. The panel is gone right after
    // the call, without waiting for a frame.
    engine::Object::Destroy(info);
    EXPECT_FALSE(engine::IsAlive(panel));
    EXPECT_TRUE(engine::IsAlive(root));
    // This SceneInfo has no panel, so its destruction must cope with a null sceneInfoGo. The frame
    // afterwards lets any remaining work run.
    engine::Object::Destroy(bare);
    Frames(1);
}

}  // namespace

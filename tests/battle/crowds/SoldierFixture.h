/*
 * Builds a small set of soldier bundles on disk for tests and hands out objects that can play
 * them. SetUp starts the loader environment, writes clips, prefabs and materials through Pack,
 * then installs the result, so a test body can load by path straight away. SoldierTemplate
 * describes one prefab as JSON and ClipRef links it to clips by asset name, so those names must
 * match the ones Pack gives the clips in the same bundle. TearDown empties the shared mesh store
 * before the loader goes.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "battle/crowds/SheetAnimInfo.h"
#include "battle/crowds/SheetAnimMesh.h"
#include "core/VQRConf.h"
#include "engine/bundle/Resources.h"
#include "engine/math/Random.h"
#include "engine/templates/KitComponents.h"
#include "resources/loaders/AssetLoader.h"
#include "tests/support/LoaderFixture.h"

namespace soldierfixture {

using nlohmann::json;

// The soldier assets of the game as bundles in the data directory: model 13 (kind 3, tier 2)
// with a skinned arm and the clips moving (0.5 s, which lifts the forearm by 2), idle (1 s) and
// die (0.7 s); model 1 (kind 1, tier 1) with a moving clip only; the three team materials and
// the blob-shadow material.
class SoldierTest : public loaderfixture::LoaderTest {
protected:
    static constexpr const char* kBlobPath = "Materials/Common/BlobShadowAtlas";

    // The seed is fixed so that random choices repeat from run to run, and the resource counts
    // restart at zero so that earlier tests do not show in them. Pack has to fill the source
    // folder before Install takes it.
    void SetUp() override {
        LoaderTest::SetUp();
        engine::RegisterKitComponents();
        engine::Random::InitState(7);
        engine::Resources::ResetCounts();
        VQRConf::InitConfig(R"({"ab_dirs": ["Soldiers", "Materials"]})");
        Pack();
        Install(source);
    }
    // The mesh store is a shared instance that outlives the test, so it is emptied while the
    // loader environment still stands.
    void TearDown() override {
        SheetAnimInfo::Instance().DestroyAllMeshes();
        LoaderTest::TearDown();
    }

    static std::string TeamPath(int team) { return "Soldiers/soldier_mat/soldier_mat_" + std::to_string(team); }
    // Returns -1 when no loader is cached for the path, which keeps "not loaded" apart from a
    // loader whose count is 0.
    static int CountOf(const std::string& path) {
        const auto loader = AbstractLoader::GetCacheLoader<AssetLoader>(path, &engine::AssetType::Material);
        return loader ? loader->RefCount() : -1;
    }

    SheetAnimMesh* Soldier(const char* name = "soldier") {
        return engine::GameObject::Create(name)->AddComponent<SheetAnimMesh>();
    }

    static json ClipRef(const char* name) { return {{"asset", name}, {"kind", "AnimationClip"}}; }

    static json SoldierTemplate(const char* name, const std::vector<const char*>& clips) {
        json clipRefs = json::array();
        for (const char* clip : clips) clipRefs.push_back(ClipRef(clip));
        // The weights are pairs of bone index and weight, with hips as bone 0 and the arm as bone
        // 1. The third vertex is split half and half, so when the moving clip raises the arm by 2
        // that vertex rises by 0.5 * 2 = 1, while the second rises by the full 2.
        json mesh = {{"name", "body"},
                     {"vertices", {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}},
                     {"subMeshes", {{0, 1, 2}, {2, 1, 0}}},
                     {"boneWeights", {{0, 1}, {1, 1}, {0, 0.5, 1, 0.5}}}};
        json skinned = {{"type", "SkinnedMeshRenderer"},
                        {"fields", {{"mesh", mesh}, {"bones", {{{"node", "hips"}}, {{"node", "hips/arm"}}}}}}};
        return {{"name", name},
                {"components", {{{"type", "Animation"}, {"fields", {{"clips", clipRefs}}}}}},
                {"children",
                 {{{"name", "hips"}, {"children", {{{"name", "arm"}, {"position", {1, 0, 0}}}}}},
                  {{"name", "body"}, {"components", {skinned}}}}}};
    }

    void Pack() {
        // Each key is a time followed by x, y and z. The first equals the arm's rest position in
        // the prefab, so the clip starts without a jump.
        const json lift = {{"path", "hips/arm"}, {"property", "localPosition"}, {"keys", {{0, 1, 0, 0}, {0.5, 1, 2, 0}}}};
        source.File("src/moving.anim", json{{"length", 0.5}, {"curves", {lift}}}.dump());
        source.File("src/idle.anim", json{{"length", 1}}.dump());
        source.File("src/die.anim", json{{"length", 0.7}}.dump());
        source.File("src/short.anim", json{{"length", 0.1}}.dump());
        source.File("src/soldier_013.prefab", SoldierTemplate("soldier_013", {"moving", "idle", "die"}).dump());
        source.File("src/soldier_001.prefab", SoldierTemplate("soldier_001", {"moving"}).dump());
        source.File("src/mat.mat", json{{"floats", {{"_Team", 1}}}}.dump());
        auto anim = [](const char* file, const char* name) {
            return json{{"file", file}, {"type", "AnimationClip"}, {"name", name}};
        };
        source.Bundle({{"url", "soldiers/soldier_013.bytes"},
                       {"assets",
                        {anim("src/moving.anim", "moving"), anim("src/idle.anim", "idle"), anim("src/die.anim", "die"),
                         {{"file", "src/soldier_013.prefab"}, {"type", "GameObject"}, {"name", "soldier_013"}}}}});
        // This model's clip is also named moving but comes from the 0.1 s file, so the same name
        // has a different length in each soldier bundle.
        source.Bundle({{"url", "soldiers/soldier_001.bytes"},
                       {"assets",
                        {anim("src/short.anim", "moving"),
                         {{"file", "src/soldier_001.prefab"}, {"type", "GameObject"}, {"name", "soldier_001"}}}}});
        json materials = json::array();
        for (int team = 0; team < 3; ++team)
            materials.push_back({{"file", "src/mat.mat"}, {"type", "Material"}, {"name", "soldier_mat_" + std::to_string(team)}});
        source.Bundle({{"url", "soldiers/soldier_mat.bytes"}, {"assets", materials}});
        source.Bundle({{"url", "materials/common.bytes"},
                       {"assets", {{{"file", "src/mat.mat"}, {"type", "Material"}, {"name", "blobshadowatlas"}}}}});
    }

    packfixture::SourceFolder source = Source();
};

}  // namespace soldierfixture

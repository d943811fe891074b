/*
 * Takes soldiers through Init against real model files and looks at what it leaves behind. The
 * first soldier of a model bakes each clip into a list of meshes in a cache shared by the process,
 * and later ones reuse those lists. Init then adds a renderer, a team material and a blob shadow,
 * and starts the moving clip. The later tests count loader references, since both the cache and
 * each living soldier hold the materials' loaders and have to give them back exactly once.
 */
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>

#include "engine/projector/ShadowProjector.h"
#include "tests/support/EngineLogCapture.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "tests/battle/crowds/SoldierFixture.h"

namespace {

using engine::GameObject;
using engine::Material;

class SoldierBake : public soldierfixture::SoldierTest {
protected:
    // The same cache the soldiers bake into, so tests can inspect it or empty it behind their
    // backs.
    SheetAnimInfo& cache = SheetAnimInfo::Instance();
};

TEST_F(SoldierBake, SampleCountsAreCountedInSinglePrecision) {
    struct Case {
        float length;
        int samples;
    };
    // The counts are length x 120 + 1. 0.7f is stored slightly below 0.7, so in double precision
    // the product is just under 84 and would be cut to 83; in single precision it rounds to 84 and
    // gives the expected 85.
    for (const Case& c : {Case{0.5f, 61}, Case{1, 121}, Case{0.7f, 85}, Case{0, 1}, Case{0.1f, 13}})
        EXPECT_EQ(SheetAnimInfo::SampleCount(c.length), c.samples) << c.length;
}

TEST_F(SoldierBake, InitBakesTheModelsClipsIntoRealGeometry) {
    SheetAnimMesh* soldier = Soldier();
    // Kind 3 and tier 2 make model 13: each tier above the first adds 10 to the kind.
    soldier->Init(3, 2, static_cast<int>(ESheetMeshTexKind::WAR_RED), nullptr);
    EXPECT_EQ(soldier->modelID, 13);
    ASSERT_TRUE(cache.ContainMesh(13));
    EXPECT_EQ(cache.GetMeshInfo(13), 1);
    const auto moving = cache.GetAnimInfo(13, ESheetMeshAnim::MOVING);
    ASSERT_NE(moving, nullptr);
    EXPECT_EQ(moving->keyframeCount, 61);
    // This is the playback time and not the clip's own length: 60 steps of 0.025 seconds make 1.5,
    // so the clip of half a second plays three times slower.
    EXPECT_FLOAT_EQ(moving->animLength, 1.5f);
    EXPECT_EQ(cache.GetAnimInfo(13, ESheetMeshAnim::IDLE)->keyframeCount, 121);
    EXPECT_EQ(cache.GetAnimInfo(13, ESheetMeshAnim::DIE)->keyframeCount, 85);
    // A clip the model does not have reads as null and not as an empty clip.
    EXPECT_EQ(cache.GetAnimInfo(13, ESheetMeshAnim::ATTACK), nullptr);
    // Sample i poses the clip at i x 0.5 / 61 seconds: the forearm's vertex rises with it.
    for (int i : {0, 30, 60}) {
        const engine::Mesh& mesh = *(*moving->animMesh)[static_cast<std::size_t>(i)];
        ASSERT_EQ(mesh.vertexCount(), 3);
        EXPECT_EQ(mesh.subMeshCount(), 2);
        // The vertex rises 4 units a second. Sample 30 lies at 0.246 seconds and height 0.98, and
        // sample 60 at 0.492 seconds and height 1.97, so the last sample stays just short of the
        // clip's end.
        EXPECT_NEAR(mesh.vertices[1].y, 4.0f * static_cast<float>(i) * 0.5f / 61.0f, 1e-4f) << i;
        EXPECT_NEAR(mesh.vertices[0].y, 0, 1e-5f);
    }
    // The instance it was baked from is gone at the end of the frame.
    Frames(1);
    EXPECT_EQ(GameObject::Find("soldier_013"), nullptr);
}

TEST_F(SoldierBake, ASoldierRendersPlainlyWithItsTeamMaterialAndABlobShadow) {
    SheetAnimMesh* soldier = Soldier();
    soldier->Init(3, 2, static_cast<int>(ESheetMeshTexKind::WAR_RED), nullptr);
    GameObject* object = soldier->gameObject();
    auto* renderer = object->GetComponent<engine::MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(renderer->shadowCastingMode, engine::ShadowCastingMode::Off);
    EXPECT_FALSE(renderer->receiveShadows);
    EXPECT_EQ(renderer->lightProbeUsage, engine::LightProbeUsage::Off);
    EXPECT_EQ(renderer->reflectionProbeUsage, engine::ReflectionProbeUsage::Off);
    // One material per sub-mesh: team row 1, soldier column 3.
    const auto materials = renderer->sharedMaterials();
    ASSERT_EQ(materials.size(), 2u);
    EXPECT_EQ(materials[0], SheetAnimInfo::GetMaterial(1, 3));
    EXPECT_EQ(materials[1], materials[0]);
    EXPECT_EQ(materials[0]->name(), "12");
    // Every cell of the three rows is its own copy; the fourth row stays empty.
    EXPECT_NE(SheetAnimInfo::GetMaterial(1, 2), SheetAnimInfo::GetMaterial(1, 3));
    EXPECT_EQ(SheetAnimInfo::GetMaterial(3, 1), nullptr);
    // Columns run from 1 to 4 like the soldier kinds, so 0 and 5 lie outside and give null.
    EXPECT_EQ(SheetAnimInfo::GetMaterial(0, 0), nullptr);
    EXPECT_EQ(SheetAnimInfo::GetMaterial(0, 5), nullptr);
    auto* projector = object->GetComponent<engine::ShadowProjector>();
    ASSERT_NE(projector, nullptr);
    ASSERT_NE(SheetAnimInfo::GetBlobMaterial(), nullptr);
    EXPECT_EQ(projector->material, SheetAnimInfo::GetBlobMaterial());
    // The projector and its renderer each hold a material, and both have to be the shared one.
    EXPECT_EQ(projector->projectorRenderer.material, SheetAnimInfo::GetBlobMaterial());
    EXPECT_EQ(SheetAnimInfo::GetBlobMaterial()->name(), "blobshadowatlas");
    // It plays its moving clip from a sample in the clip's first half.
    EXPECT_TRUE(soldier->isPlaying);
    EXPECT_EQ(soldier->curAnim, ESheetMeshAnim::MOVING);
    EXPECT_GE(soldier->stepIndex, 1);
    // Half of 61 samples is 30, which is itself left out of the draw.
    EXPECT_LE(soldier->stepIndex, 29);
    EXPECT_EQ(object->GetComponent<engine::MeshFilter>()->sharedMesh, soldier->curAnimMesh->front());
}

TEST_F(SoldierBake, NewSoldiersStartTheirClipAtRandomSamplesNotInStep) {
    std::set<int> starts;
    for (int i = 0; i < 20; ++i) {
        SheetAnimMesh* soldier = Soldier();
        soldier->Init(3, 2, 0, nullptr);
        starts.insert(soldier->stepIndex);
    }
    // Twenty draws from 29 possible starts repeat some values, so the test asks for more than five
    // different ones and not for twenty.
    EXPECT_GT(starts.size(), 5u);
    EXPECT_GE(*starts.begin(), 1);
    EXPECT_LE(*starts.rbegin(), 29);
}

TEST_F(SoldierBake, SoldiersOfOneModelShareTheMeshesAndTheSecondBakesNothing) {
    SheetAnimMesh* first = Soldier("first");
    first->Init(3, 2, 0, nullptr);
    const auto baked = cache.GetAnimInfo(13, ESheetMeshAnim::MOVING);
    SheetAnimMesh* second = Soldier("second");
    second->Init(3, 2, 2, nullptr);
    // The same pointer means the clip was not baked again; a new bake would have put another
    // object in its place.
    EXPECT_EQ(cache.GetAnimInfo(13, ESheetMeshAnim::MOVING), baked);
    EXPECT_EQ(first->curAnimMesh, second->curAnimMesh);
    // Only the first bake instantiated the template.
    const auto templateLoader =
        AbstractLoader::GetCacheLoader<AssetLoader>("Soldiers/soldier_013/soldier_013", &engine::AssetType::GameObject);
    ASSERT_NE(templateLoader, nullptr);
    Frames(1);
    // A count of zero shows that baking gave back its hold on the template.
    EXPECT_EQ(templateLoader->RefCount(), 0);
}

TEST_F(SoldierBake, AUniqueMaterialOverridesTheTeamAndTeamMaxBuildsButDoesNotPlay) {
    auto own = std::make_shared<Material>("own", nullptr);
    SheetAnimMesh* special = Soldier("special");
    // Team 1 is valid here, so the result shows that the given material wins over it.
    special->Init(3, 2, 1, own);
    EXPECT_EQ(special->gameObject()->GetComponent<engine::MeshRenderer>()->sharedMaterials()[0], own);

    SheetAnimMesh* idle = Soldier("grey");
    // MAX is accepted as a team but has no materials, so the renderer and shadow are still built
    // while the material stays null and no clip starts.
    idle->Init(3, 2, static_cast<int>(ESheetMeshTexKind::MAX), nullptr);
    EXPECT_FALSE(idle->isPlaying);
    EXPECT_NE(idle->gameObject()->GetComponent<engine::MeshRenderer>(), nullptr);
    EXPECT_NE(idle->gameObject()->GetComponent<engine::ShadowProjector>(), nullptr);
    EXPECT_EQ(idle->gameObject()->GetComponent<engine::MeshRenderer>()->sharedMaterials()[0], nullptr);
}

TEST_F(SoldierBake, KindsTiersAndTeamsOutsideTheirRangesAreRefusedAndChangeNothing) {
    struct Case {
        const char* name;
        int kind, tier, team;
    };
    for (const Case& c : {Case{"kind0", 0, 1, 0}, Case{"kind5", 5, 1, 0}, Case{"tier0", 1, 0, 0},
                          Case{"tier256", 1, 256, 0}, Case{"team4", 1, 1, 4}, Case{"teamNegative", 1, 1, -1}}) {
        SheetAnimMesh* soldier = Soldier(c.name);
        // The arguments are checked before any work is done: no renderer is added, modelID keeps
        // its 0 and, as the end of the test shows, nothing is baked.
        EXPECT_THROW(soldier->Init(c.kind, c.tier, c.team, nullptr), std::invalid_argument) << c.name;
        EXPECT_EQ(soldier->gameObject()->GetComponent<engine::MeshRenderer>(), nullptr) << c.name;
        EXPECT_EQ(soldier->modelID, 0) << c.name;
    }
    EXPECT_TRUE(cache.meshList.empty());
}

TEST_F(SoldierBake, AMeshQueryForAModelNotBakedIsZeroAndAMissingTemplateIsNotRecorded) {
    EXPECT_EQ(cache.GetMeshInfo(13), 0);
    EXPECT_EQ(cache.GetAnimInfo(13, ESheetMeshAnim::MOVING), nullptr);
    cache.CreateMesh(4);  // no bundle holds soldier_004
    // A failed bake leaves no mark, so the model does not pass for baked and a later call can try
    // again.
    EXPECT_FALSE(cache.ContainMesh(4));
    SheetAnimMesh* soldier = Soldier();
    // Kind 4 in tier 1 is model 4. The arguments are valid, so the missing template leads to a
    // soldier that does not play and not to an exception.
    soldier->Init(4, 1, 0, nullptr);
    EXPECT_FALSE(soldier->isPlaying);
    EXPECT_FALSE(cache.ContainMesh(4));
}

TEST_F(SoldierBake, DestroyAllMeshesGivesBackTheCachesLoadersAndTheNextBakeLoadsAgain) {
    cache.CreateMesh(13);
    // Baking one model loads the materials of all three teams, each held once by the cache.
    for (int team = 0; team < 3; ++team) EXPECT_EQ(CountOf(TeamPath(team)), 1) << team;
    EXPECT_EQ(CountOf(kBlobPath), 1);
    // The counter runs for the whole process, so the test compares it with its value before the
    // call.
    const int unloads = engine::Resources::UnloadUnusedAssetsCount();
    cache.DestroyAllMeshes();
    for (int team = 0; team < 3; ++team) EXPECT_EQ(CountOf(TeamPath(team)), 0) << team;
    EXPECT_EQ(CountOf(kBlobPath), 0);
    EXPECT_FALSE(cache.ContainMesh(13));
    EXPECT_TRUE(cache.animList.empty());
    EXPECT_EQ(SheetAnimInfo::GetMaterial(0, 1), nullptr);
    EXPECT_EQ(SheetAnimInfo::GetBlobMaterial(), nullptr);
    // The loader entries have to be emptied as well, or the next bake would take them for loaded.
    for (const auto& loader : cache.sharedMaterialLoaders) EXPECT_EQ(loader, nullptr);
    EXPECT_EQ(engine::Resources::UnloadUnusedAssetsCount(), unloads + 1);

    cache.CreateMesh(13);
    EXPECT_TRUE(cache.ContainMesh(13));
    EXPECT_EQ(CountOf(TeamPath(1)), 1);
    // The last cell of the three rows, which shows that the whole table was filled again.
    EXPECT_NE(SheetAnimInfo::GetMaterial(2, 4), nullptr);
}

TEST_F(SoldierBake, EmptyingTheCacheAfterTheRegistryDisposedItsLoadersReleasesNothingTwice) {
    cache.CreateMesh(13);
    // Keeps the loader object reachable, so its count can still be read after the cache has
    // dropped it.
    const auto teamLoader = cache.TeamMaterialLoader(0);
    AbstractLoader::ReleaseAll();
    ASSERT_TRUE(teamLoader->IsDisposed());
    const int count = teamLoader->RefCount();
    // Starts after ReleaseAll, so only messages from emptying the cache are counted.
    testsupport::EngineLogCapture log;
    cache.DestroyAllMeshes();
    // The loader was already disposed, so the cache may only forget it; a further release would
    // change this count.
    EXPECT_EQ(teamLoader->RefCount(), count);
    EXPECT_EQ(log.count(engine::LogType::Error), 0u);
    EXPECT_EQ(cache.TeamMaterialLoader(0), nullptr);
}

TEST_F(SoldierBake, ALiveSoldierHoldsTheLoadersOfWhatItRendersPastTheCachesEmptying) {
    SheetAnimMesh* soldier = Soldier();
    soldier->Init(3, 2, 1, nullptr);
    const auto blob = SheetAnimInfo::GetBlobMaterial();
    const auto mesh = soldier->curAnimMesh;
    // One reference belongs to the cache and one to the soldier. Team 0 is not worn by anyone, so
    // only the cache holds it.
    EXPECT_EQ(CountOf(TeamPath(1)), 2);
    EXPECT_EQ(CountOf(TeamPath(0)), 1);
    EXPECT_EQ(CountOf(kBlobPath), 2);

    cache.DestroyAllMeshes();
    // Forces a collection at once, so a loader without a holder would be disposed here and not at
    // some later time.
    AbstractLoader::ForceGCCollect();
    EXPECT_EQ(CountOf(TeamPath(1)), 1);
    EXPECT_EQ(CountOf(kBlobPath), 1);
    EXPECT_FALSE(blob->IsDestroyed());
    // The soldier shares ownership of its mesh list, so removing the cache's entry does not take
    // the meshes away.
    EXPECT_EQ(soldier->curAnimMesh, mesh);
    Frames(3);
    EXPECT_NE(soldier->gameObject()->GetComponent<engine::MeshFilter>()->sharedMesh, nullptr);

    engine::Object::Destroy(soldier->gameObject());
    Frames(1);
    // With the cache already empty, the soldier's references were the last ones, and its
    // destruction brings both counts to zero.
    EXPECT_EQ(CountOf(TeamPath(1)), 0);
    EXPECT_EQ(CountOf(kBlobPath), 0);
}

}  // namespace

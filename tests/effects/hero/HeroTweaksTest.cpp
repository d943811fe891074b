/*
 * Checks the components that change how a hero looks: delayed shader swaps, curve-driven material
 * values, fur shells, mesh detail levels and materials swapped by id. The component cases attach
 * one to a fresh hero, set its public fields, step the world with Frames and then read the
 * renderer's or the component's state. Plain calculations such as CurvePeriod::At, VectorFor and
 * FollowFraction are called directly, with no frame run. The artifact cases stand on a loader
 * fixture instead, because they follow the loaders' reference counts as well as the material
 * slots.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/VQRConf.h"
#include "effects/hero/CurvePeriod.h"
#include "effects/hero/DissolveCurveController.h"
#include "effects/hero/FurComponent.h"
#include "effects/hero/HeroShaderReplacement.h"
#include "effects/hero/MeshLod.h"
#include "effects/hero/RFX4_ShaderVectorCurve.h"
#include "effects/hero/ReplaceHeroMatByArtifactID.h"
#include "engine/pipeline/ShaderProperty.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "resources/binders/ReleaseOnDestroy.h"
#include "tests/support/LoaderFixture.h"
#include "tests/support/WorldTest.h"

namespace {

using engine::Material;
using engine::Vector4;
using MaterialList = std::vector<std::shared_ptr<Material>>;

// The shader is left null, so a slot that still reports a null shader is one that no replacement
// has touched.
std::shared_ptr<Material> material(const std::string& name) { return std::make_shared<Material>(name, nullptr); }

// The hero is built by a member initialiser, which runs after the WorldTest base is constructed,
// so its creation can rely on that base.
class HeroTest : public testsupport::WorldTest {
protected:
    engine::GameObject* hero = engine::GameObject::Create("hero");
};

struct DelayCase {
    const char* name;
    // A frame takes its length times speed off the delay, so speed 0 stands still and speed 2
    // needs about half the frames.
    float delay, speed;
    int framesBefore;  // frames that leave the shader as it was; the next one switches (-1: never)
    friend void PrintTo(const DelayCase& c, std::ostream* os) { *os << c.name; }
};

class ShaderReplacementDelay : public HeroTest, public ::testing::WithParamInterface<DelayCase> {};

// Frames of 0.02 s. Slot 1 of the body is chosen; slot 0 keeps its shader.
TEST_P(ShaderReplacementDelay, SwitchesTheChosenSlotsOnce) {
    const DelayCase& c = GetParam();
    auto* body = hero->AddComponent<engine::SkinnedMeshRenderer>();
    body->setSharedMaterials({material("skin"), material("cloth")});
    auto* replacement = hero->AddComponent<HeroShaderReplacement>();
    // The body has two slots, so 1 is valid and 7 is out of range.
    replacement->meshClips = {{body, {1, 7}}};
    replacement->replaceShader = std::make_shared<engine::Shader>("ZB/Effect/DissolveFull");
    replacement->Delay = c.delay;
    replacement->mSpeed = c.speed;
    // The slots are gathered in this first frame, before arming; what is collected here is what
    // the countdown later switches.
    Frames(1);
    ASSERT_EQ(replacement->materials.size(), 1u) << "a slot the renderer lacks is skipped";
    replacement->setStartReplace(true);
    const auto switched = [&] { return body->materials()[1]->shader() == replacement->replaceShader; };
    // A case that never switches is watched for 20 frames, 0.4 s, which is well past the 0.05 s
    // delay of the other cases.
    const int before = c.framesBefore < 0 ? 20 : c.framesBefore;
    for (int i = 0; i < before; ++i) {
        Frames(1);
        EXPECT_FALSE(switched()) << "frame " << i;
    }
    if (c.framesBefore < 0) return;
    // The switch has to fall in exactly this frame: the loop above proved that it did not come
    // earlier.
    Frames(1);
    EXPECT_TRUE(switched());
    EXPECT_EQ(body->materials()[0]->shader(), nullptr);
}

// With a delay of 0.05 s, frames of 0.02 s leave 0.03, 0.01 and then -0.01, so the third frame
// switches. At double speed each frame takes 0.04, leaving 0.01 and then -0.03, so the second one
// does. A delay of 0 means no replacement at all, not an immediate one.
INSTANTIATE_TEST_SUITE_P(Delays, ShaderReplacementDelay,
                         ::testing::Values(DelayCase{"ZeroDelayNeverSwitches", 0, 1, -1},
                                           DelayCase{"ThreeFrames", 0.05f, 1, 2},
                                           DelayCase{"DoubleSpeed", 0.05f, 2, 1},
                                           DelayCase{"StoppedClock", 0.05f, 0, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

// Arming loads the countdown from Delay at once, without waiting for a frame, and disarming puts
// it back to 0, so no part of an old countdown is carried along.
TEST_F(HeroTest, DisarmingClearsTheCountdown) {
    auto* replacement = hero->AddComponent<HeroShaderReplacement>();
    replacement->Delay = 1;
    replacement->setStartReplace(true);
    EXPECT_FLOAT_EQ(replacement->curTime, 1);
    replacement->setStartReplace(false);
    EXPECT_FLOAT_EQ(replacement->curTime, 0);
    EXPECT_FALSE(replacement->StartReplace());
}

TEST_F(HeroTest, DissolveReachesCurveTimeOneAfterItsPeriodAndKeepsTheLastValues) {
    auto* renderer = hero->AddComponent<engine::MeshRenderer>();
    renderer->sharedMaterial = material("body");
    auto* dissolve = hero->AddComponent<DissolveCurveController>();
    dissolve->HardnessCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    dissolve->TimeMultiplier = 2;
    Frames(1);  // starts
    // 50 frames are 1 s of a 2 s period, so curve time and the linear curve's value are both 0.5.
    // One frame moves the value by 0.01, and the tolerance of 0.02 allows for where in the frame
    // the clock starts.
    Frames(50, 0.02f);
    const int hardness = engine::ShaderProperty::ToID("_DissolveHardness");
    EXPECT_NEAR(renderer->materials()[0]->floats.at("_DissolveHardness"), 0.5f, 0.02f);
    // The total is now 2.2 s, past the period. The value must be exactly the curve's end, not an
    // extrapolation to 1.1, and updating must have stopped.
    Frames(60, 0.02f);
    EXPECT_FLOAT_EQ(renderer->materials()[0]->floats.at("_DissolveHardness"), 1.0f);
    EXPECT_FALSE(dissolve->m_CanUpdate);
    (void)hardness;
}

// Both players share the hero and its renderer but write to different places: the dissolve to the
// material's floats, the vector curve to the property block. Looping is on for the dissolve, so a
// zero period must give the curve's end even where elapsed time would otherwise wrap.
TEST_F(HeroTest, ZeroPeriodsNeverDivideByZero) {
    auto* renderer = hero->AddComponent<engine::MeshRenderer>();
    renderer->sharedMaterial = material("body");
    auto* dissolve = hero->AddComponent<DissolveCurveController>();
    dissolve->TimeMultiplier = 0;
    dissolve->IsLoop = true;
    auto* curve = hero->AddComponent<RFX4_ShaderVectorCurve>();
    curve->GraphTimeMultiplier = 0;
    Frames(3);
    const float value = renderer->materials()[0]->floats.at("_DissolveSoftness");
    EXPECT_TRUE(std::isfinite(value));
    EXPECT_FLOAT_EQ(value, 1.0f) << "the curve's end";
    const Vector4 written = renderer->propertyBlock().GetVector("_MaskMap_ST");
    EXPECT_TRUE(std::isfinite(written.x));
    EXPECT_FALSE(curve->canUpdate);
}

// Both curve players time their period through CurvePeriod: a period that is not positive (or
// not a number) ends at once on the curve's end, never at an infinite or undefined time.
TEST(CurvePeriods, WithoutAPositivePeriodTheEndComesAtOnce) {
    struct Case {
        float elapsed, period;
    };
    // The NaN case matters because every ordered comparison with NaN is false: a check written as
    // "period <= 0" would let it through, while "not greater than 0" catches it.
    for (const Case k : {Case{0, 0}, Case{0.5f, 0}, Case{2, -1}, Case{0, std::nanf("")}}) {
        const CurvePeriod at = CurvePeriod::At(k.elapsed, k.period);
        EXPECT_FLOAT_EQ(at.curveTime, 1) << k.elapsed << " s into a period of " << k.period;
        EXPECT_TRUE(at.over) << k.elapsed << " s into a period of " << k.period;
    }
    // With a valid period, curve time is elapsed divided by period: 1 / 4 = 0.25. Reaching the
    // period exactly, 4 of 4, already counts as over.
    EXPECT_FLOAT_EQ(CurvePeriod::At(1, 4).curveTime, 0.25f);
    EXPECT_FALSE(CurvePeriod::At(1, 4).over);
    EXPECT_TRUE(CurvePeriod::At(4, 4).over);
}

struct VectorCase {
    const char* name;
    RFX4_Vector property;
    Vector4 expected;
    friend void PrintTo(const VectorCase& c, std::ostream* os) { *os << c.name; }
};

class VectorCurveModes : public ::testing::TestWithParam<VectorCase> {};

// v4 = (1, 1, 0, 0) and v = 3.
TEST_P(VectorCurveModes, WriteTheirComponent) {
    // VectorFor depends only on the fields set here, so a curve without a game object is enough.
    RFX4_ShaderVectorCurve curve;
    curve.v4 = {1, 1, 0, 0};
    curve.property = GetParam().property;
    EXPECT_EQ(curve.VectorFor(3), GetParam().expected);
}

// The w of v4 is 0, yet the result carries 0.5 there unless the mode itself writes w, as BOTH and
// OffsetY do. A value outside the enum writes no component, so v4 comes back with only that w
// changed.
INSTANTIATE_TEST_SUITE_P(Modes, VectorCurveModes,
                         ::testing::Values(VectorCase{"Both", RFX4_Vector::BOTH, {3, 3, 3, 3}},
                                           VectorCase{"TilingX", RFX4_Vector::TilingX, {3, 1, 0, 0.5f}},
                                           VectorCase{"TilingY", RFX4_Vector::TilingY, {1, 3, 0, 0.5f}},
                                           VectorCase{"OffsetX", RFX4_Vector::OffsetX, {1, 1, 3, 0.5f}},
                                           VectorCase{"OffsetY", RFX4_Vector::OffsetY, {1, 1, 0, 3}},
                                           VectorCase{"Unknown", static_cast<RFX4_Vector>(9), {1, 1, 0, 0.5f}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HeroTest, TheVectorCurveWritesThroughThePropertyBlock) {
    // The hero is inactive while the fields are set, so that enabling it below already sees the
    // curve, the multiplier and the property. On an active hero the first write could happen with
    // default values.
    hero->SetActive(false);
    auto* renderer = hero->AddComponent<engine::MeshRenderer>();
    auto* curve = hero->AddComponent<RFX4_ShaderVectorCurve>();
    curve->FloatCurve = engine::AnimationCurve::Linear(0, 0, 1, 2);
    curve->GraphIntensityMultiplier = 1.5f;
    curve->property = RFX4_Vector::TilingY;
    curve->v4 = {1, 1, 0, 0};
    hero->SetActive(true);
    // No frame has run yet. The curve is 0 at time 0, and 0 x 1.5 = 0 lands in y, replacing the 1
    // from v4.
    EXPECT_EQ(renderer->propertyBlock().GetVector("_MaskMap_ST"), (Vector4{1, 0, 0, 0.5f})) << "curve time 0 on enabling";
    // After 1.2 s the curve has ended at 2, and 2 x 1.5 gives 3.
    Frames(60, 0.02f);
    EXPECT_FLOAT_EQ(renderer->propertyBlock().GetVector("_MaskMap_ST").y, 3.0f);
    EXPECT_FALSE(curve->canUpdate);
}

// The expected factors fit max(count - i, 5) / count: with 10 shells, shell 3 gets 7 / 10, and
// from shell 5 on the factor stays at 0.5, so the outer shells never lag without limit. The
// fraction is speed x factor x frame time.
TEST(FurShells, InnerShellsFollowFaster) {
    FurComponent fur;
    fur.Speed = 1;
    const std::vector<float> expected = {1.0f, 0.9f, 0.8f, 0.7f, 0.6f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f};
    for (int i = 0; i < 10; ++i) EXPECT_FLOAT_EQ(fur.FollowFraction(i, 10, 0.1f), expected[i] * 0.1f) << "shell " << i;
    // 100 x 1 x 0.1 would be 10; a fraction above 1 would carry a shell past its source.
    fur.Speed = 100;
    EXPECT_FLOAT_EQ(fur.FollowFraction(0, 10, 0.1f), 1.0f) << "clamped";
}

TEST_F(HeroTest, FurShellsMoveTowardTheirSource) {
    engine::GameObject* source = engine::GameObject::Create("source");
    source->transform()->setPosition({10, 0, 0});
    auto* fur = hero->AddComponent<FurComponent>();
    fur->target = source;
    fur->Speed = 5;
    // The shells are put straight into the cache, so the test controls their number. With only two
    // of them the lower bound of 5 exceeds the count, which makes the factor 5 / 2, larger than 1.
    for (int i = 0; i < 2; ++i) fur->cache.emplace_back(engine::GameObject::Create("shell" + std::to_string(i)));
    Frames(1, 0.1f);
    EXPECT_NEAR(fur->cache[0]->transform()->position().x, 10.0f, 1e-4f) << "fraction 5 x 5/2 x 0.1, clamped to 1";
    EXPECT_NEAR(fur->cache[1]->transform()->position().x, 10.0f, 1e-4f);
    // The source moves away while the speed is 0, so shells that still followed would leave x =
    // 10.
    fur->Speed = 0;
    source->transform()->setPosition({0, 0, 0});
    Frames(1, 0.1f);
    EXPECT_NEAR(fur->cache[0]->transform()->position().x, 10.0f, 1e-4f) << "speed 0 holds the shells";
}

TEST_F(HeroTest, FurMaterialsCarryTheFurValues) {
    FurComponent fur;
    fur.FurLength = 0.7f;
    fur.UVOffset = {0.1f, 0.2f};
    Material mat("m", nullptr);
    // The offset has two components while material vectors have four, so z and w are filled with
    // 0.
    fur.UpdateMat(mat);
    EXPECT_FLOAT_EQ(mat.floats.at("_FurLength"), 0.7f);
    EXPECT_EQ(mat.vectors.at("_UVOffset"), (Vector4{0.1f, 0.2f, 0, 0}));
}

// The argument 99 does not select a level: each SetMeshAuto call advances the index by one and
// wraps at the end of the list. From index 0 the four calls give 1, 2, 0 and 1.
TEST_F(HeroTest, MeshLodCyclesAndIgnoresBadLevels) {
    auto* renderer = hero->AddComponent<engine::SkinnedMeshRenderer>();
    auto* lod = hero->AddComponent<MeshLod>();
    for (const char* name : {"lod0", "lod1", "lod2"}) lod->lodList.push_back(std::make_shared<engine::Mesh>(name));
    std::vector<std::string> picked;
    for (int i = 0; i < 4; ++i) {
        lod->SetMeshAuto(99);
        picked.push_back(renderer->sharedMesh->name());
    }
    EXPECT_EQ(picked, (std::vector<std::string>{"lod1", "lod2", "lod0", "lod1"}));
    // These are the indices just outside both ends of a list of three; the mesh set before must
    // stay.
    for (int bad : {-1, 3}) lod->SetMesh(bad);
    EXPECT_EQ(renderer->sharedMesh->name(), "lod1");
    // Index 2 is in range but its entry is empty. The index must stay at 1 too, or it would no
    // longer match the mesh on the renderer.
    lod->lodList[2] = nullptr;
    lod->SetMesh(2);
    EXPECT_EQ(lod->mIndex, 1) << "an empty entry changes nothing";
}

// Materials "gold" and "dark" in the bundle "heroes/mats", and a text asset "note".
class ArtifactMaterials : public loaderfixture::LoaderTest {
protected:
    // The base is set up first and the source is installed before the swapper exists, so a
    // changeMat call in a test finds the bundle in place.
    void SetUp() override {
        LoaderTest::SetUp();
        VQRConf::InitConfig(R"({"ab_dirs": ["heroes"]})");
        packfixture::SourceFolder source = Source();
        source.File("src/gold.mat", nlohmann::json{{"shader", "Hero/Body"}}.dump());
        source.File("src/dark.mat", nlohmann::json{{"shader", "Hero/Body"}}.dump());
        source.File("src/note.txt", "not a material");
        // Tests name an asset by the bundle's url without its extension plus the file's bare name,
        // so src/gold.mat becomes heroes/mats/gold.
        source.Bundle({{"url", "heroes/mats.bytes"},
                       {"assets",
                        {{{"file", "src/gold.mat"}, {"type", "Material"}},
                         {{"file", "src/dark.mat"}, {"type", "Material"}},
                         {{"file", "src/note.txt"}, {"type", "TextAsset"}}}}});
        Install(source);
        hero = engine::GameObject::Create("hero");
        body = hero->AddComponent<engine::SkinnedMeshRenderer>();
        body->setSharedMaterials({material("skin"), material("cloth")});
        swapper = hero->AddComponent<ReplaceHeroMatByArtifactID>();
    }
    // A hero without a CacheNoClear component counts as holding no loaders, so the helper can be
    // used before a swap as well.
    std::size_t heldLoaders() const {
        const auto* holder = hero->GetComponent<CacheNoClear>();
        return holder ? holder->Loaders().size() : 0;
    }
    engine::GameObject* hero = nullptr;
    engine::SkinnedMeshRenderer* body = nullptr;
    ReplaceHeroMatByArtifactID* swapper = nullptr;
};

TEST_F(ArtifactMaterials, TheLaterEntryOfAnIdWinsAndTheHeroHoldsItsLoaders) {
    // Each inner entry gives a null material, a bundle path, a renderer and a slot. The two
    // entries for id 7 aim at different slots, so if both were applied slot 1 would turn to gold
    // and two loaders would be held.
    swapper->artifactMats = {{7, {{nullptr, "heroes/mats/gold", body, 1}}}, {7, {{nullptr, "heroes/mats/dark", body, 0}}}};
    swapper->changeMat(7);
    EXPECT_EQ(body->materials()[0]->name(), "dark");
    EXPECT_EQ(body->materials()[1]->name(), "cloth");
    EXPECT_EQ(heldLoaders(), 1u);
    swapper->changeMat(8);
    EXPECT_EQ(heldLoaders(), 1u) << "an unknown id loads nothing";
}

TEST_F(ArtifactMaterials, NotAMaterialOrAMissingSlotLeavesTheSlots) {
    // The first item loads a text asset for a valid slot, the second a real material for slot 5 of
    // two. Neither may change a slot, and the list must not grow to fit the index.
    swapper->artifactMats = {{1, {{nullptr, "heroes/mats/note", body, 0}, {nullptr, "heroes/mats/gold", body, 5}}}};
    swapper->changeMat(1);
    EXPECT_EQ(body->materials()[0]->name(), "skin");
    EXPECT_EQ(body->materials().size(), 2u);
}

// The entry still names the cape's renderer after the cape is destroyed. With no slot to fill, the
// loaded material must not stay referenced.
TEST_F(ArtifactMaterials, AMaterialForAGoneRendererIsReleasedAtOnce) {
    engine::GameObject* cape = engine::GameObject::Create("cape");
    auto* capeRenderer = cape->AddComponent<engine::SkinnedMeshRenderer>();
    swapper->artifactMats = {{2, {{nullptr, "heroes/mats/gold", capeRenderer, 0}}}};
    engine::Object::Destroy(cape);
    swapper->changeMat(2);
    for (const auto& loader : AbstractLoader::LoadersIn(Pool::Cache)) {
        if (loader->Url().find("gold") != std::string::npos) {
            EXPECT_EQ(loader->RefCount(), 0) << loader->Url();
        }
    }
}

TEST_F(ArtifactMaterials, DestroyingTheHeroReleasesItsMaterials) {
    swapper->artifactMats = {{3, {{nullptr, "heroes/mats/gold", body, 1}}}};
    swapper->changeMat(3);
    // This shared pointer keeps the loader object alive, so its count can still be read after the
    // hero is gone. It does not add to RefCount, which stays at the hero's single reference.
    std::shared_ptr<AbstractLoader> held;
    for (const auto& loader : AbstractLoader::LoadersIn(Pool::Cache)) {
        if (loader->Url().find("gold") != std::string::npos) held = loader;
    }
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(held->RefCount(), 1);
    engine::Object::Destroy(hero);
    // The release is checked after a frame has run, not straight after Destroy.
    Frames(1);
    EXPECT_EQ(held->RefCount(), 0);
}

}  // namespace

/*
 * Covers the helpers that SceneRenderUtils offers to scripts: meshes, textures, lists, scene
 * objects, projector lists, timeline bindings and screenshots. Many checks concern refusal: sizes,
 * formats, capacities and paths outside the limits give null or have no effect. Some helpers
 * depend on process-wide state, such as the projector list, pending screenshots and reported
 * device formats, so the fixture resets it after each test. The plane tests need none of that and
 * run without the fixture.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "effects/utils/SceneRenderUtils.h"
#include "engine/animation/PlayableDirector.h"
#include "engine/images/ImageDecoder.h"
#include "engine/images/ScreenCapture.h"
#include "engine/math/Mathf.h"
#include "engine/pipeline/RenderPipeline.h"
#include "engine/projector/GlobalProjectorManager.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/Transform.h"
#include "engine/services/Application.h"
#include "engine/services/SystemInfo.h"
#include "tests/support/AppDirs.h"
#include "tests/support/EncodedImages.h"
#include "tests/support/TempDir.h"
#include "tests/support/WorldTest.h"

namespace {

namespace fs = std::filesystem;
using U = SceneRenderUtils;
using engine::Vector2;
using engine::Vector3;

class SceneRenderUtilsTest : public testsupport::WorldTest {
protected:
    SceneRenderUtilsTest() { testsupport::ConfigureAppDirs(dir.path()); }
    ~SceneRenderUtilsTest() override {
        // This state lives outside the fixture, so an unsupported format or a pending screenshot
        // would otherwise carry over into the next test.
        engine::GlobalProjectorManager::Reset();
        engine::ScreenCapture::ResetForTests();
        engine::SystemInfo::unsupportedRenderTextureFormats.clear();
        engine::Application::Configure({});
    }
    testsupport::TempDir dir;
};

struct PlaneCase {
    const char* name;
    float width, height, pivotX, pivotZ;
    std::vector<Vector3> corners;
    // Lets the test framework print the case by name in failure messages instead of dumping its
    // bytes.
    friend void PrintTo(const PlaneCase& c, std::ostream* os) { *os << c.name; }
};

class CreatePlaneCorners : public ::testing::TestWithParam<PlaneCase> {};

TEST_P(CreatePlaneCorners, LieInTheXZPlane) {
    const PlaneCase& c = GetParam();
    const auto mesh = U::CreatePlane(c.width, c.height, c.pivotX, c.pivotZ, engine::Rect(0, 0, 1, 1), engine::Color{1, 1, 1, 1});
    EXPECT_EQ(mesh->name(), "Mesh");
    EXPECT_EQ(mesh->vertices, c.corners);
    // Both triangles share corner 0 and the diagonal to corner 2, so the corners have to be listed
    // going round the edge.
    EXPECT_EQ(mesh->GetTriangles(0), (std::vector<int>{0, 1, 2, 0, 2, 3}));
}

// A corner is plus or minus 0.5, less the pivot, times the size. Centred with width 2 gives x from
// -1 to 1; a pivot of -0.5 gives (-0.5 + 0.5) * 2 = 0 to (0.5 + 0.5) * 2 = 2, and z from 0 to 4 in
// the same way.
INSTANTIATE_TEST_SUITE_P(Pivots, CreatePlaneCorners,
                         ::testing::Values(PlaneCase{"Centred", 2, 4, 0, 0, {{-1, 0, -2}, {-1, 0, 2}, {1, 0, 2}, {1, 0, -2}}},
                                           PlaneCase{"NearLeftCorner", 2, 4, -0.5f, -0.5f, {{0, 0, 0}, {0, 0, 4}, {2, 0, 4}, {2, 0, 0}}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CreatePlane, TexturesAndColoursEveryCorner) {
    const auto mesh = U::CreatePlane(1, 1, 0, 0, engine::Rect(0.25f, 0.5f, 0.5f, 0.25f), engine::Color{1, 0, 0, 1});
    // Same order as the corners: u runs from 0.25 to 0.25 + 0.5 = 0.75 and v from 0.5 to 0.5 +
    // 0.25 = 0.75, starting at the low corner and going up first.
    EXPECT_EQ(mesh->uv, (std::vector<Vector2>{{0.25f, 0.5f}, {0.25f, 0.75f}, {0.75f, 0.75f}, {0.75f, 0.5f}}));
    ASSERT_EQ(mesh->colors32.size(), 4u);
    EXPECT_EQ(mesh->colors32[3], (engine::Color32{255, 0, 0, 255}));
}

TEST_F(SceneRenderUtilsTest, TexturesAndListsFromScriptsAreCapped) {
    const auto plain = U::CreateTexture2D(4, 2);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->format(), engine::TextureFormat::RGBA32);
    EXPECT_TRUE(plain->mipChain);
    EXPECT_FALSE(plain->linear);
    const auto rgb = U::CreateTexture2D(3, 3, 3, false, true);
    ASSERT_NE(rgb, nullptr);
    // 3 x 3 pixels at three bytes each, with no mip levels, make 27.
    EXPECT_EQ(rgb->bytes().size(), 27u);
    EXPECT_TRUE(rgb->linear);
    // Refused in turn for a zero side, a negative side, a side one over the cap and a format
    // number that is not accepted; the cap itself is still allowed.
    for (auto [w, h, format] : std::vector<std::tuple<int, int, int>>{{0, 4, 4}, {-3, 4, 4}, {U::kMaxTextureSide + 1, 1, 4}, {4, 4, 17}})
        EXPECT_EQ(U::CreateTexture2D(w, h, format), nullptr) << w << " x " << h << " format " << format;
    EXPECT_NE(U::CreateTexture2D(U::kMaxTextureSide, 1, 4), nullptr);

    const auto colours = U::CreateColorList(16);
    ASSERT_NE(colours, nullptr);
    EXPECT_TRUE(colours->items.empty());
    EXPECT_GE(colours->items.capacity(), 16u);
    EXPECT_EQ(U::CreateColorList(-1), nullptr);
    EXPECT_EQ(U::CreateVector2List(U::kMaxListCapacity + 1), nullptr);
    EXPECT_NE(U::CreateVector2List(0), nullptr);
}

TEST_F(SceneRenderUtilsTest, ListsStopGrowingAtTheirCap) {
    const auto points = U::CreateVector2List(U::kMaxListCapacity);
    ASSERT_NE(points, nullptr);
    // Runs one step past the cap, so the final Add carries x = kMaxListCapacity and must be
    // dropped.
    for (int i = 0; i <= U::kMaxListCapacity; ++i) points->Add({static_cast<float>(i), 0});
    EXPECT_EQ(points->items.size(), static_cast<std::size_t>(U::kMaxListCapacity));
    EXPECT_FLOAT_EQ(points->items.back().x, static_cast<float>(U::kMaxListCapacity - 1)) << "the last one was refused";
}

TEST_F(SceneRenderUtilsTest, CorruptBytesLeaveTheTextureAsItWas) {
    const auto texture = U::CreateTexture2D(2, 2);
    // Begins like a PNG but breaks off, so decoding fails and the 2 x 2 texture must keep its
    // size.
    EXPECT_FALSE(U::Texture2DLoadImg(texture.get(), std::vector<std::uint8_t>{0x89, 'P', 'N', 'G', 0, 1}));
    EXPECT_EQ(texture->width(), 2);
    // 3 x 1 pixels with 4 channels need 12 bytes. A good image resizes the texture to its own
    // width.
    const auto png = testsupport::EncodePng(3, 1, 4, std::vector<std::uint8_t>(12, 200));
    EXPECT_TRUE(U::Texture2DLoadImg(texture.get(), png));
    EXPECT_EQ(texture->width(), 3);
    EXPECT_FALSE(U::Texture2DLoadImg(nullptr, png));
}

TEST_F(SceneRenderUtilsTest, ObjectsCamerasAndParents) {
    engine::GameObject* made = U::CreateGameObject("made");
    EXPECT_EQ(made->name(), "made");
    engine::Camera* camera = U::CreateCamera("eye", "MainCamera");
    EXPECT_EQ(camera->gameObject()->tag(), "MainCamera");
    EXPECT_EQ(U::FindGameObject("MainCamera"), camera->gameObject());
    EXPECT_EQ(U::FindGameObject("NoSuchTag"), nullptr);

    engine::GameObject* parent = U::CreateGameObject("parent");
    parent->transform()->setPosition({10, 0, 0});
    parent->transform()->setLocalScale({2, 2, 2});
    made->transform()->setPosition({3, 4, 5});
    made->transform()->setLocalScale({7, 7, 7});
    U::SetTransformParent(made, parent);
    EXPECT_EQ(made->transform()->parent(), parent->transform());
    EXPECT_EQ(made->transform()->localScale(), (Vector3{1, 1, 1}));
    // World x 3 under a parent at 10 with scale 2 is (3 - 10) / 2 = -3.5. The local scale ends at
    // one, replacing the 7 given before parenting.
    EXPECT_NEAR(made->transform()->localPosition().x, -3.5f, 1e-5f) << "the world position was kept when parenting";
    EXPECT_NE(U::CreateMaterialWithShader("UI/Default"), nullptr);
}

TEST_F(SceneRenderUtilsTest, SmoothDampStepsByTheFrameTime) {
    // A frame has to pass first so that the frame time equals kFrame, which the expected value
    // uses.
    Frames(1);
    float velocity = 0.5f;
    // Mathf updates velocity through the reference, so the calls below pass 0.5 afresh.
    const float expected = engine::Mathf::SmoothDamp(0, 10, velocity, 0.3f, engine::Mathf::Infinity, kFrame);
    EXPECT_FLOAT_EQ(U::SmoothDamp1(0, 10, 0.5f, 0.3f), expected);
    EXPECT_FLOAT_EQ(U::SmoothDamp3({0, 0, 0}, {10, 0, 0}, {0.5f, 0, 0}, 0.3f).x, expected);
}

TEST_F(SceneRenderUtilsTest, RenderTextureFormatsFollowTheDevice) {
    EXPECT_TRUE(U::IsSupportARGB32());
    EXPECT_TRUE(U::IsSupportARGBHalf());
    engine::SystemInfo::unsupportedRenderTextureFormats = {engine::RenderTextureFormat::ARGBHalf};
    EXPECT_TRUE(U::IsSupportARGB32());
    // The device list is asked on each call, since the answer changes without any reset.
    EXPECT_FALSE(U::IsSupportARGBHalf());
}

TEST_F(SceneRenderUtilsTest, ProjectorCastersAreListedPerCallAndRemovedOnceEach) {
    engine::GameObject* hero = U::CreateGameObject("hero");
    auto* body = hero->AddComponent<engine::SkinnedMeshRenderer>();
    engine::GameObject* cape = engine::GameObject::Create("cape", hero->transform());
    auto* capeRenderer = cape->AddComponent<engine::SkinnedMeshRenderer>();
    engine::GameObject* hidden = engine::GameObject::Create("hidden", hero->transform());
    hidden->AddComponent<engine::SkinnedMeshRenderer>();
    hidden->SetActive(false);
    U::AddGlobalProjectorItem(hero);
    U::AddGlobalProjectorItem(hero);
    auto& list = engine::GlobalProjectorManager::Instance()->skinnedRenderers;
    // Two active renderers added twice give body, cape, body, cape. Removal takes out one entry
    // per renderer, which leaves body and cape.
    ASSERT_EQ(list.size(), 4u) << "listed twice, inactive ones left out";
    EXPECT_EQ(list[1].get(), capeRenderer);
    U::RemoveGlobalProjectorItem(hero);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].get(), body);
    U::ClearGlobalProjectorItem();
    EXPECT_TRUE(list.empty());
}

// A timeline with outputs "Hero", "Fx" and "Hero" again.
TEST_F(SceneRenderUtilsTest, TimelineBindingsByStreamName) {
    // Each output gets a source object of its own, and bindings are looked up by that object, so
    // the two Hero outputs can be told apart although they share a name.
    auto timeline = std::make_shared<engine::PlayableAsset>("intro", 3.0);
    for (const char* stream : {"Hero", "Fx", "Hero"})
        timeline->outputs.push_back({stream, std::make_shared<engine::PlayableAsset>(stream, 0.0)});
    engine::GameObject* holder = U::CreateGameObject("director");
    auto* director = holder->AddComponent<engine::PlayableDirector>();
    director->playableAsset = timeline;
    engine::GameObject* actor = U::CreateGameObject("actor");

    U::SetPlayableDirectorObjByName(holder, "Hero", actor);
    EXPECT_EQ(director->GetGenericBinding(timeline->outputs[0].sourceObject.get()), actor);
    EXPECT_EQ(director->GetGenericBinding(timeline->outputs[2].sourceObject.get()), actor) << "every match is bound";
    EXPECT_EQ(director->GetGenericBinding(timeline->outputs[1].sourceObject.get()), nullptr);
    EXPECT_EQ(U::GetPlayableDirectorAsset(holder), timeline);
    EXPECT_EQ(U::GetPlayableDirectorObjBinding(holder, "Fx").sourceObject, timeline->outputs[1].sourceObject);
    const engine::PlayableBinding none = U::GetPlayableDirectorObjBinding(holder, "Camera");
    EXPECT_EQ(none.streamName, "");
    EXPECT_EQ(none.sourceObject, nullptr);
    EXPECT_EQ(U::GetPlayableDirectorObjNamesList(holder), (std::vector<std::string>{"Hero", "Fx", "Hero"}));
    EXPECT_EQ(U::GetPlayableDirectorObjBindingList(holder).size(), 3u);
    EXPECT_TRUE(U::GetPlayableDirectorObjNamesList(actor).empty()) << "no timeline player: nothing, and a log line";
    engine::Object::Destroy(actor);
    // The binding does not outlive the actor: it reads as null once the object is destroyed.
    EXPECT_EQ(director->GetGenericBinding(timeline->outputs[0].sourceObject.get()), nullptr);
}

TEST_F(SceneRenderUtilsTest, AScreenshotMakesItsFolderAndIsWrittenAfterTheFrame) {
    U::Screenshot("shots/a.png");
    const fs::path file = dir.path() / "data" / "shots" / "a.png";
    EXPECT_TRUE(fs::is_directory(file.parent_path()));
    // The folder is made at once, but the image waits in a queue until the frame is finished.
    EXPECT_FALSE(fs::exists(file));
    Frames(1);
    ASSERT_TRUE(fs::exists(file));
    EXPECT_EQ(engine::ScreenCapture::pendingCount(), 0);
    const auto texture = U::ScreenshotAsTexture();
    EXPECT_EQ(texture->width(), engine::RenderPipeline::BackBuffer().width());
    EXPECT_TRUE(engine::ImageDecoder::Decode(U::EncodeToPNG(texture.get()), 4));

    for (const char* bad : {"../up.png", "/abs.png", ""}) U::Screenshot(bad);
    // Refused paths are never queued, so there is nothing left for a later frame to write.
    EXPECT_EQ(engine::ScreenCapture::pendingCount(), 0);
    EXPECT_TRUE(U::EncodeToPNG(nullptr).empty());
}

}  // namespace

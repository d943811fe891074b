/*
 * Checks the mirror and oblique projection matrices on their own, then the component that uses
 * them to render a reflection. When the main camera begins rendering, the component renders a
 * second, disabled camera through a mirrored view into a texture, and publishes that texture with
 * a keyword. The tests cover which cameras qualify, when the texture is remade, and how shared
 * state is put back after an exception or a disable. The last fixture loads a black texture from a
 * bundle to cover the stored switch being off.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "effects/render/PlanarReflection.h"
#include "engine/pipeline/CameraMatrices.h"
#include "engine/pipeline/RenderState.h"
#include "engine/scene/Transform.h"
#include "engine/services/PlayerPrefs.h"
#include "tests/effects/EffectsFixture.h"
#include "tests/support/EngineLogCapture.h"
#include "tests/support/LoaderFixture.h"

namespace {

using engine::Matrix4x4;
using engine::Vector3;
using engine::Vector4;

TEST(ReflectionMatrices, TheMirrorIsItsOwnInverseAndKeepsThePlanesPoints) {
    const Vector3 n = Vector3{1, 2, 2}.normalized();
    const Vector3 onPlane{3, -1, 4};
    // A point p lies on the plane when dot(n, p) + w is 0, so w is minus the distance along n.
    // Here n is (1, 2, 2) / 3 and its dot product with (3, -1, 4) is 3, giving w = -3.
    const Vector4 plane{n.x, n.y, n.z, -Vector3::Dot(onPlane, n)};
    const Matrix4x4 r = PlanarReflection::CalculateReflectionMatrix(plane);
    EXPECT_EQ(r * r, Matrix4x4::identity());
    EXPECT_EQ(r.MultiplyPoint(onPlane), onPlane);
    EXPECT_EQ(r.MultiplyPoint(onPlane + n * 2), onPlane - n * 2);
    // Directions ignore the plane's offset, so the normal simply flips.
    EXPECT_EQ(r.MultiplyVector(n), -n);
}

TEST(ReflectionMatrices, TheObliqueProjectionPutsTheClipPlaneOnTheNearPlane) {
    const Matrix4x4 projection = Matrix4x4::Perspective(60, 1.5f, 0.3f, 1000);
    // A tilted plane 5 units ahead, facing away from the camera (camera space looks down -z).
    const Vector3 normal = Vector3{0.2f, 0.3f, -1}.normalized();
    const Vector3 point{0.5f, -0.4f, -5};
    const Vector4 clip{normal.x, normal.y, normal.z, -Vector3::Dot(point, normal)};
    const Matrix4x4 oblique = engine::CameraMatrices::CalculateObliqueMatrix(projection, clip);
    // The two cross products give independent directions inside the plane. Three points that are
    // not in one line pin down the whole plane, where a single point would also pass for a plane
    // with the wrong tilt.
    const Vector3 along = Vector3::Cross(normal, Vector3{0, 1, 0}).normalized();
    for (const Vector3& p : {point, point + along * 0.7f, point + Vector3::Cross(normal, along) * 0.4f}) {
        const Vector4 c = oblique * Vector4{p.x, p.y, p.z, 1};
        // Clip space here runs from -1 at the near plane, so a depth of -1 after the divide means
        // the point is exactly on it.
        EXPECT_NEAR(c.z / c.w, -1, 1e-4) << "on the near plane";
    }
    const Vector3 behind = point + normal * 0.5f;  // beyond the plane: visible
    const Vector4 c = oblique * Vector4{behind.x, behind.y, behind.z, 1};
    EXPECT_GT(c.z / c.w, -1);
    // The x and w rows must stay as they were, because changing them would shift the picture or
    // its perspective divide. The clip plane is worked into the depth row.
    EXPECT_EQ(oblique.GetRow(0), projection.GetRow(0));
    EXPECT_EQ(oblique.GetRow(3), projection.GetRow(3));
}

// A water plane at height 0 facing up and a main camera above it.
class Reflection : public effectstest::EffectsTest {
protected:
    // Stored preferences are cleared before the component exists, because a reflection switch left
    // at 0 would keep it from reflecting. The camera stands at height 3 since a camera level with
    // the plane gets no reflection.
    Reflection() {
        engine::PlayerPrefs::DeleteAll();
        main = MakeCamera("Main");
        main->transform()->setPosition({0, 3, -10});
        water = engine::GameObject::Create("Water")->AddComponent<PlanarReflection>();
        water->mainCamera = main;
    }
    // The guard is static and outlives the component, so a value left true by one test would carry
    // over into the next.
    ~Reflection() override {
        PlanarReflection::s_InsideWater = false;
        engine::PlayerPrefs::DeleteAll();
    }

    // The cameras whose frames ran in the last frame, in order, by name.
    std::vector<std::string> Rendered() {
        std::vector<std::string> names;
        int last = -1;
        for (const auto& entry : engine::RenderRecord::entries()) {
            if (entry.cameraId == last || entry.bufferName() != "Render Camera") continue;
            last = entry.cameraId;
            for (engine::GameObject* object : world.liveObjects()) {
                const auto* camera = object->GetComponent<engine::Camera>();
                if (camera != nullptr && camera->GetInstanceID() == last) names.push_back(object->name());
            }
        }
        return names;
    }
    // Gives the first camera in the map, or null while none has been made. The tests use a single
    // main camera, so the first is the one they mean.
    engine::Camera* ReflectionCamera() {
        return water->m_ReflectionCameras.empty() ? nullptr : water->m_ReflectionCameras.begin()->second.get();
    }

    engine::Camera* main = nullptr;
    PlanarReflection* water = nullptr;
};

TEST_F(Reflection, TheMainCameraGetsAMirroredRenderIntoThePublishedTexture) {
    Frames(1);
    engine::Camera* reflection = ReflectionCamera();
    ASSERT_NE(reflection, nullptr);
    EXPECT_EQ(reflection->gameObject()->name(), "PlanarReflection" + std::to_string(water->GetInstanceID()) + " for " +
                                                    std::to_string(main->GetInstanceID()));
    // The component renders this camera itself. Were it enabled, it could also be drawn as an
    // ordinary camera of the frame.
    EXPECT_FALSE(reflection->enabled());
    const engine::CameraRenderData& data = engine::CameraRenderData::Of(*reflection);
    EXPECT_EQ(data.cameraType, engine::CameraType::Reflection);
    EXPECT_FALSE(data.renderPostProcessing);
    EXPECT_EQ(data.targetTexture.get(), water->m_ReflectionTexture.get());
    // The mask has each bit set except bit 4 (16 = 1 << 4), so objects on layer 4 stay out of the
    // reflection.
    EXPECT_EQ(reflection->cullingMask, ~16);
    EXPECT_EQ(water->m_ReflectionTexture->width(), 512);
    EXPECT_EQ(water->m_ReflectionTexture->depth(), 16);
    EXPECT_TRUE(water->m_ReflectionTexture->isPowerOfTwo);
    EXPECT_EQ(engine::ShaderGlobals::GetGlobalTexture("_MirrorReflectTex"), water->m_ReflectionTexture.get());
    EXPECT_TRUE(engine::ShaderGlobals::IsKeywordEnabled("USE_REFLECTION"));
    // This keyword is on just during the reflection render, so it must be off again once the frame
    // is over.
    EXPECT_FALSE(engine::ShaderGlobals::IsKeywordEnabled("IN_REFLECTION"));
    // The reflection comes first because the main camera's picture samples the texture in the same
    // frame.
    EXPECT_EQ(Rendered(), (std::vector<std::string>{reflection->gameObject()->name(), "Main"}));

    // The mirrored view sees the main camera's view of the reflected world.
    const Matrix4x4 mirror = PlanarReflection::CalculateReflectionMatrix({0, 1, 0, 0});
    // The mirror is applied to world points first and the main camera's view after it, hence its
    // place on the right.
    EXPECT_EQ(*data.worldToCameraMatrix, engine::CameraMatrices::WorldToCamera(*main) * mirror);
    // The point has height 0, so the mirror leaves it in place, 30 units in front of the camera
    // along z. An ordinary projection would put it well beyond the near plane, and the oblique one
    // puts it on it.
    const Vector4 onWater = *data.projectionMatrix * (*data.worldToCameraMatrix * Vector4{0, 0, 20, 1});
    EXPECT_NEAR(onWater.z / onWater.w, -1, 1e-3) << "the water surface lies on the near plane";
    EXPECT_EQ(*data.cullingMatrix, engine::CameraMatrices::Culling(*main));
}

struct ReflectionGate {
    const char* name;
    // A plain function pointer, which the lambdas below convert to because they capture nothing.
    // The water and camera are passed separately since the fixture's members are protected and out
    // of reach for lambdas outside the class.
    void (*arrange)(Reflection&, PlanarReflection&, engine::Camera&);
    bool reflects;
};

// GoogleTest finds this through argument-dependent lookup and prints the case name in messages
// instead of the bytes of the struct.
void PrintTo(const ReflectionGate& c, std::ostream* out) { *out << c.name; }

class ReflectionGates : public Reflection, public ::testing::WithParamInterface<ReflectionGate> {};

// Having a reflection camera stands for having reflected, as the component makes one when a camera
// first passes its checks.
TEST_P(ReflectionGates, DecideWhetherACameraGetsAReflection) {
    GetParam().arrange(*this, *water, *main);
    Frames(1);
    EXPECT_EQ(ReflectionCamera() != nullptr, GetParam().reflects);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ReflectionGates,
    ::testing::Values(
        ReflectionGate{"TheMainCamera", [](Reflection&, PlanarReflection&, engine::Camera&) {}, true},
        ReflectionGate{"AnotherCamera",
                       [](Reflection&, PlanarReflection& w, engine::Camera&) {
                           w.mainCamera = engine::GameObject::Create("Other")->AddComponent<engine::Camera>();
                           // Other is switched off so that it does not render and earn a
                           // reflection of its own. Main still renders, but is no longer the
                           // camera the water asks for.
                           w.mainCamera->setEnabled(false);
                       },
                       false},
        ReflectionGate{"AtThePlanesHeight",
                       [](Reflection&, PlanarReflection&, engine::Camera& c) { c.transform()->setPosition({4, 0, -2}); }, false},
        ReflectionGate{"APreviewCamera",
                       [](Reflection&, PlanarReflection&, engine::Camera& c) {
                           engine::CameraRenderData::Of(c).cameraType = engine::CameraType::Preview;
                       },
                       false},
        ReflectionGate{"ReflectionOff", [](Reflection&, PlanarReflection& w, engine::Camera&) { w.useReflection = false; }, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Reflection, SwitchedOffItDisablesTheKeywordAndTheReflectionRenderTriggersNoOther) {
    // The reflection render raises the same begin event that the component listens to. Without the
    // guard it would start another reflection from inside its own; a count of 1 shows that the
    // nested event arrived and went no further.
    int reflectionBegins = 0;
    engine::RenderPipelineManager::SubscribeBeginCameraRendering([&](engine::RenderContext&, engine::Camera& camera) {
        if (engine::CameraRenderData::Of(camera).cameraType == engine::CameraType::Reflection) ++reflectionBegins;
    });
    Frames(1);
    EXPECT_EQ(reflectionBegins, 1) << "its begin event ran and the guard stopped a second reflection";
    water->useReflection = false;
    Frames(1);
    EXPECT_FALSE(engine::ShaderGlobals::IsKeywordEnabled("USE_REFLECTION"));
}

TEST_F(Reflection, ASizeChangeRemakesTheTextureOnce) {
    Frames(2);
    // This reference does not keep the texture alive and turns false once it is destroyed, which
    // is how the test sees the old texture go.
    const engine::Ref<engine::RenderTexture> first(water->m_ReflectionTexture.get());
    water->textureSize = 256;
    Frames(1);
    EXPECT_FALSE(first);
    const engine::Ref<engine::RenderTexture> second(water->m_ReflectionTexture.get());
    // Two more frames at the same size must keep the second texture. Remaking it each frame would
    // turn the reference false.
    Frames(2);
    EXPECT_TRUE(second);
    EXPECT_EQ(second->width(), 256);
    EXPECT_EQ(engine::ShaderGlobals::GetGlobalTexture("_MirrorReflectTex"), second.get());
}

TEST_F(Reflection, AFailedReflectionRenderPutsTheGuardCullingAndLightsBack) {
    // A value other than 0 is needed here, since the reflection render sets the count to 0 and a
    // missed restore would otherwise not show.
    asset->setMaxAdditionalLightsCount(3);
    engine::RenderPipelineManager::SubscribeBeginCameraRendering([&](engine::RenderContext&, engine::Camera& camera) {
        if (engine::CameraRenderData::Of(camera).cameraType != engine::CameraType::Reflection) return;
        EXPECT_EQ(asset->maxAdditionalLightsCount(), 0);
        EXPECT_TRUE(engine::RenderState::invertCulling);
        EXPECT_TRUE(engine::ShaderGlobals::IsKeywordEnabled("IN_REFLECTION"));
        // Throws in the middle of the reflection render, after the temporary state has been
        // checked as set. The exception has to end up as one log entry and must not leave the
        // frame, while the guard, culling, light count and keyword return to their earlier values.
        throw std::runtime_error("reflection render failed");
    });
    testsupport::EngineLogCapture log;
    Frames(1);
    EXPECT_FALSE(PlanarReflection::s_InsideWater);
    EXPECT_FALSE(engine::RenderState::invertCulling);
    EXPECT_EQ(asset->maxAdditionalLightsCount(), 3);
    EXPECT_FALSE(engine::ShaderGlobals::IsKeywordEnabled("IN_REFLECTION"));
    EXPECT_EQ(log.count(engine::LogType::Exception), 1u);
}

TEST_F(Reflection, DisablingDestroysTheReflectionAndUnpublishesItWithItsKeyword) {
    Frames(1);
    // Both references are taken before the disable because the component drops its own pointers
    // then, leaving no other way to see that the objects were destroyed.
    const engine::Ref<engine::Camera> reflection(ReflectionCamera());
    const engine::Ref<engine::RenderTexture> texture(water->m_ReflectionTexture.get());
    water->setEnabled(false);
    EXPECT_FALSE(reflection);
    EXPECT_FALSE(texture);
    EXPECT_TRUE(water->m_ReflectionCameras.empty());
    EXPECT_EQ(engine::ShaderGlobals::GetGlobalTexture("_MirrorReflectTex"), nullptr);
    EXPECT_FALSE(engine::ShaderGlobals::IsKeywordEnabled("USE_REFLECTION"));
    // A subscription left behind would keep calling a disabled component for each camera.
    EXPECT_EQ(engine::RenderPipelineManager::subscriberCount(), 0);
}

// The stored switch at 0: the black texture from the bundles stands in and nothing renders.
class ReflectionSwitchedOff : public loaderfixture::LoaderTest {
protected:
    void SetUp() override {
        LoaderTest::SetUp();
        engine::GraphicsSettings::renderPipelineAsset = asset;
        asset->rendererDataList = {std::make_shared<engine::ForwardRendererData>()};
        packfixture::SourceFolder source = Source();
        // One pixel with four channels of one byte each, which is why the file holds four bytes
        // for a 1 by 1 texture.
        source.File("src/black.rgba", std::string(4, '\0'));
        source.Bundle({{"url", "textures/misc/bg_black_100.bytes"},
                       {"assets", {{{"file", "src/black.rgba"}, {"type", "Texture2D"}, {"name", "bg_black_100"}, {"width", 1}, {"height", 1}}}}});
        // The source folder must be filled before it is installed, and the bundle refers to the
        // file written just above.
        Install(source);
    }
    void TearDown() override {
        engine::GraphicsSettings::renderPipelineAsset.reset();
        engine::ShaderGlobals::ResetForTests();
        engine::RenderPipelineManager::ResetForTests();
        LoaderTest::TearDown();
    }
    std::shared_ptr<engine::PipelineAsset> asset = std::make_shared<engine::PipelineAsset>("Pipeline");
};

TEST_F(ReflectionSwitchedOff, TheBlackTextureIsPublishedAndNoReflectionCameraIsMade) {
    // Stored before the water is created, so the component finds the switch at 0 however early it
    // reads it.
    engine::PlayerPrefs::SetInt(PlanarReflection::kSettingKey, 0);
    auto* main = engine::GameObject::Create("Main")->AddComponent<engine::Camera>();
    // Height 3 rules out the level-with-the-plane case, leaving the stored switch as the reason
    // for no reflection.
    main->transform()->setPosition({0, 3, 0});
    auto* water = engine::GameObject::Create("Water")->AddComponent<PlanarReflection>();
    water->mainCamera = main;
    Frames(2);
    EXPECT_TRUE(water->m_ReflectionCameras.empty());
    EXPECT_EQ(water->m_ReflectionTexture, nullptr);
    const engine::Asset* published = engine::ShaderGlobals::GetGlobalTexture("_MirrorReflectTex");
    ASSERT_NE(published, nullptr);
    EXPECT_EQ(published->name(), "bg_black_100");
    EXPECT_EQ(engine::RenderPipelineManager::subscriberCount(), 0);
}

}  // namespace

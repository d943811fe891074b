/*
 * Covers projected shadows in two parts: a camera that renders casters into a texture and draws
 * receivers with a projection matrix, and a manager that switches two cameras' settings. The
 * shadow camera collects tagged objects when its component is added, so those tests create the
 * objects first. Afterwards casters and receivers can be added by hand, and the camera runs only
 * while a caster is listed. The manager tests check the values that its switches write straight to
 * the cameras, and how its single instance is torn down.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "effects/render/ShadowCameraCtrl.h"
#include "engine/projector/GlobalProjectorManager.h"
#include "engine/scene/Transform.h"
#include "tests/effects/EffectsFixture.h"

namespace {

using engine::Matrix4x4;
using engine::MeshFilter;

class ProjectorShadow : public effectstest::EffectsTest {
protected:
    // Tags must be spelled exactly as the component searches for them, "ShadowReciver" included.
    // The mesh is named after its object and is separate for each one, so a recorded draw can be
    // traced back to its receiver.
    MeshFilter* Tagged(const char* name, const char* tag, engine::Vector3 position) {
        engine::GameObject* object = engine::GameObject::Create(name);
        object->setTag(tag);
        object->transform()->setPosition(position);
        auto* filter = object->AddComponent<MeshFilter>();
        filter->sharedMesh = std::make_shared<engine::Mesh>(std::string(name) + " mesh");
        return filter;
    }
    // The camera hangs at height 20 and is turned 90 degrees about x to look straight down. It is
    // added before the controller, which picks it up on waking. The range from 1 to 51 is 50 deep,
    // and the half height is 8; the matrix test relies on both numbers.
    ShadowCameraCtrl* MakeProjectorCamera() {
        engine::GameObject* object = engine::GameObject::Create("ShadowCamera");
        object->transform()->setPosition({0, 20, 0});
        object->transform()->setEulerAngles({90, 0, 0});
        auto* camera = object->AddComponent<engine::Camera>();
        camera->orthographicSize = 8;
        camera->nearClipPlane = 1;
        camera->farClipPlane = 51;
        return object->AddComponent<ShadowCameraCtrl>();
    }
};

TEST_F(ProjectorShadow, WakingSetsUpItsCameraTextureAndTheTaggedObjects) {
    MeshFilter* caster = Tagged("caster", "ShadowProjector", {0, 1, 0});
    MeshFilter* ground = Tagged("ground", "ShadowReciver", {0, 0, 0});
    ShadowCameraCtrl* shadow = MakeProjectorCamera();
    engine::Camera& camera = *shadow->_ProjectorCamera;
    EXPECT_TRUE(camera.orthographic);
    // No finite depth sorts below this value, which puts the shadow texture ahead of the cameras
    // that use it.
    EXPECT_EQ(camera.depth, std::numeric_limits<float>::lowest());
    EXPECT_EQ(camera.backgroundColor, (engine::Color{1, 1, 1, 0}));
    const engine::CameraRenderData& data = engine::CameraRenderData::Of(camera);
    EXPECT_FALSE(data.allowMSAA);
    EXPECT_FALSE(data.allowHDR);
    ASSERT_NE(shadow->_Tex, nullptr);
    EXPECT_EQ(shadow->_Tex->width(), 1024);
    // A depth of 0 means the texture has no depth buffer.
    EXPECT_EQ(shadow->_Tex->depth(), 0);
    EXPECT_EQ(data.targetTexture.get(), shadow->_Tex.get());
    EXPECT_EQ(data.replacementTag, "RenderType");
    ASSERT_NE(data.replacementShader, nullptr);
    EXPECT_EQ(data.replacementShader->name(), "Hidden/Shadow");
    // The texture must be the camera's own target, or the receivers would sample something the
    // casters were never drawn into.
    EXPECT_EQ(shadow->_ProjectorMaterialShadow->GetTexture(engine::ShaderProperty::ToID("_ShadowTex")), shadow->_Tex.get());
    EXPECT_EQ(engine::ShaderGlobals::GetGlobalColor(engine::ShaderProperty::ToID("_ShadowColor")),
              engine::Color(shadow->_shadowColor));
    EXPECT_EQ(shadow->_ShadowProjectors, (std::vector<engine::Ref<MeshFilter>>{caster}));
    EXPECT_EQ(shadow->_ShadowReceivers, (std::vector<engine::Ref<MeshFilter>>{ground}));
    // The controller switches its camera by the number of casters, so this follows from the tagged
    // caster found on waking.
    EXPECT_TRUE(camera.enabled()) << "a projector was found";
}

TEST_F(ProjectorShadow, TheCameraIsOnExactlyWhileAProjectorIsListed) {
    ShadowCameraCtrl* shadow = MakeProjectorCamera();
    EXPECT_FALSE(shadow->_ProjectorCamera->enabled());
    MeshFilter* first = Tagged("a", "Untagged", {});
    MeshFilter* second = Tagged("b", "Untagged", {});
    shadow->AddProjector(first);
    // Adding the same caster twice must list it once. With a duplicate, one removal would leave it
    // behind and the camera would stay on with nothing to draw.
    shadow->AddProjector(first);
    shadow->AddProjector(second);
    EXPECT_EQ(shadow->_ShadowProjectors.size(), 2u);
    EXPECT_TRUE(shadow->_ProjectorCamera->enabled());
    shadow->RemoveProjector(first);
    EXPECT_TRUE(shadow->_ProjectorCamera->enabled());
    shadow->RemoveProjector(second);
    EXPECT_FALSE(shadow->_ProjectorCamera->enabled());
    shadow->AddProjector(first);
    EXPECT_TRUE(shadow->_ProjectorCamera->enabled());
}

TEST_F(ProjectorShadow, EachReceiverIsDrawnWithItsOwnProjectionMatrix) {
    Tagged("caster", "ShadowProjector", {0, 1, 0});
    MeshFilter* near = Tagged("near", "ShadowReciver", {1, 0, 2});
    MeshFilter* far = Tagged("far", "ShadowReciver", {-3, 0, 5});
    ShadowCameraCtrl* shadow = MakeProjectorCamera();
    Frames(1);
    const auto draws = engine::RenderRecord::Of(engine::RenderOp::DrawMesh);
    ASSERT_EQ(draws.size(), 2u);
    // The expected orthographic projection, built by hand: 1 / 8 scales the half size to 1 in x
    // and y, and -2 / 50 scales the depth range. The depth offset stays 0.
    Matrix4x4 projection = Matrix4x4::identity();
    projection.m00 = 1.0f / 8;
    projection.m11 = 1.0f / 8;
    projection.m22 = -2.0f / 50;
    // Read from right to left, this takes a world point into the camera's local space, projects
    // it, and applies the bias that maps -1..1 to 0..1. Each receiver then appends its own model
    // matrix.
    const Matrix4x4 bpv = shadow->_BiasMatrix * projection * shadow->_ProjectorCamera->transform()->localToWorldMatrix().inverse();
    // Draws are expected in this order, the order in which the receivers were created.
    const MeshFilter* receivers[] = {near, far};
    for (size_t i = 0; i < 2; ++i) {
        const engine::RenderCommand& draw = draws[i].command;
        EXPECT_EQ(draw.mesh, receivers[i]->sharedMesh.get());
        EXPECT_EQ(draw.pass, engine::LayerMask::NameToLayer("Scene"));
        EXPECT_EQ(draw.name(), "_GlobalProjector");
        EXPECT_EQ(draw.model, receivers[i]->transform()->localToWorldMatrix());
        EXPECT_EQ(draw.matrix, bpv * receivers[i]->transform()->localToWorldMatrix()) << i;
    }
    // Guards against one matrix being shared, where the last receiver's value would show up in
    // both draws.
    EXPECT_NE(draws[0].command.matrix, draws[1].command.matrix);
    // A receiver's origin lands in the middle of the shadow texture's right half.
    const engine::Vector4 uv = draws[0].command.matrix * engine::Vector4{0, 0, 0, 1};
    // The near receiver is 1 unit right of the camera, so x is 1 / 8 after projection and 0.5 +
    // 0.5 / 8 = 0.5625 after the bias.
    EXPECT_NEAR(uv.x, 0.5f + 0.5f / 8, 1e-5);
}

TEST_F(ProjectorShadow, NothingIsDrawnWithoutAReceiverOrAProjector) {
    ShadowCameraCtrl* shadow = MakeProjectorCamera();
    // The object is untagged and added by hand, so a receiver is listed while the caster list
    // stays empty and the camera stays off.
    shadow->AddReceiver(Tagged("ground", "Untagged", {}));
    Frames(1);
    EXPECT_TRUE(engine::RenderRecord::Of(engine::RenderOp::DrawMesh).empty());
}

class ProjectorManager : public effectstest::EffectsTest {
protected:
    ProjectorManager() {
        manager = engine::GameObject::Create("GlobalProjectorManager")->AddComponent<engine::GlobalProjectorManager>();
        manager->shadowCamera = engine::GameObject::Create("shadow")->AddComponent<engine::Camera>();
        manager->eyeTextureCamera = engine::GameObject::Create("eye")->AddComponent<engine::Camera>();
    }
    engine::GlobalProjectorManager* manager = nullptr;
};

TEST_F(ProjectorManager, TheEyeTextureSwitchSetsTheReplacementShaderAndTheShadowLayers) {
    manager->setEnableEyeTexSharder(true);
    EXPECT_TRUE(manager->enableEyeTexSharder());
    // A reference to the camera's live data, so the checks after the second switch see the new
    // values without fetching it again.
    const engine::CameraRenderData& eye = engine::CameraRenderData::Of(*manager->eyeTextureCamera);
    ASSERT_NE(eye.replacementShader, nullptr);
    EXPECT_EQ(eye.replacementShader->name(), "Hidden/Shadow");
    EXPECT_EQ(eye.replacementTag, "RenderType");
    EXPECT_EQ(manager->shadowCamera->cullingMask,
              engine::LayerMask::GetMask("Player") | engine::LayerMask::GetMask("BattleUlt"));
    manager->setEnableEyeTexSharder(false);
    EXPECT_EQ(eye.replacementShader, nullptr);
    // Switching off replaces the mask outright; neither of the two layers from before remains.
    EXPECT_EQ(manager->shadowCamera->cullingMask, engine::LayerMask::GetMask("GlobalProjectorLayer"));
}

TEST_F(ProjectorManager, TheCameraSwitchAndTheResetReachTheLiveManager) {
    EXPECT_EQ(engine::GlobalProjectorManager::Instance(), manager);
    manager->setCameraEnable(false);
    EXPECT_FALSE(manager->shadowCamera->enabled());
    engine::GlobalProjectorManager::Reset();
    // The old pointer is read right after the reset, so the destroyed manager must still be in
    // memory at this point.
    EXPECT_TRUE(manager->IsDestroyed());
    EXPECT_EQ(engine::GlobalProjectorManager::Instance(), nullptr);
    // A second reset finds no instance and has to pass quietly.
    engine::GlobalProjectorManager::Reset();
}

}  // namespace

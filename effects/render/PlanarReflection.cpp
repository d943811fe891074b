/*
 * Renders a mirrored view of the scene just before the main camera draws and publishes it as a
 * global texture plus a keyword. OnEnable hooks RenderReflection to the start of camera rendering;
 * that step sizes the texture, fetches the hidden camera, copies the source camera's settings,
 * builds the mirrored matrices, renders and then publishes. ReflectionRenderScope holds the
 * temporary global changes around the render, and the static s_InsideWater it sets stops every
 * instance from starting a reflection inside another. OnDisable unhooks the step before it frees
 * the texture and the hidden cameras.
 */
#include "effects/render/PlanarReflection.h"

#include <cmath>

#include "effects/render/UrpSetting.h"
#include "engine/pipeline/CameraMatrices.h"
#include "engine/pipeline/CameraRenderData.h"
#include "engine/pipeline/RenderPipeline.h"
#include "engine/pipeline/RenderPipelineManager.h"
#include "engine/pipeline/RenderState.h"
#include "engine/pipeline/ShaderGlobals.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/services/PlayerPrefs.h"
#include "resources/binders/ResCache.h"

namespace {

using engine::Matrix4x4;
using engine::Vector3;
using engine::Vector4;

constexpr int kExcludedLayerBit = 16;  // layer 4 never shows in a reflection

// Everything the reflection render changes, put back on every way out of it.
class ReflectionRenderScope {
public:
    // Reading the light count comes first: without an active pipeline it throws here, before any
    // global state has changed.
    ReflectionRenderScope() : lights_(UrpSetting::maxAdditionalLightsCount()) {
        PlanarReflection::s_InsideWater = true;
        UrpSetting::setMaxAdditionalLightsCount(0);
        // Mirroring reverses triangle winding, so the wrong faces would be culled without this
        // flip. Toggling, rather than setting true, lets the destructor return to whichever state
        // was there before.
        engine::RenderState::invertCulling = !engine::RenderState::invertCulling;
        engine::ShaderGlobals::EnableKeyword(PlanarReflection::kInReflection);
    }
    ~ReflectionRenderScope() {
        PlanarReflection::s_InsideWater = false;
        engine::RenderState::invertCulling = !engine::RenderState::invertCulling;
        // An exception leaving a destructor would end the program, so it is swallowed and the
        // keyword below is still disabled.
        try {
            UrpSetting::setMaxAdditionalLightsCount(lights_);
        } catch (...) {
            // The pipeline went away during the render: there is nothing to restore on.
        }
        engine::ShaderGlobals::DisableKeyword(PlanarReflection::kInReflection);
    }
    ReflectionRenderScope(const ReflectionRenderScope&) = delete;
    ReflectionRenderScope& operator=(const ReflectionRenderScope&) = delete;

private:
    int lights_;
};

}  // namespace

void PlanarReflection::OnEnable() {
    // The setting is read only here, so a change takes effect at the next enable. A missing key
    // counts as 1.
    if (engine::PlayerPrefs::GetInt(kSettingKey, 1) == 1) {
        // The callback captures this, so the subscription must not outlive the component;
        // OnDisable ends it.
        subscription_ = engine::RenderPipelineManager::SubscribeBeginCameraRendering(
            [this](engine::RenderContext& context, engine::Camera& camera) { RenderReflection(context, camera); });
        return;
    }
    const ResCache::Object black = ResCache::LoadTexture(gameObject(), kBlackTexturePath);
    if (auto* texture = dynamic_cast<engine::Asset*>(black.get())) engine::ShaderGlobals::SetGlobalTexture(_reflectTexName, texture);
}

void PlanarReflection::OnDisable() {
    if (subscription_ != 0) engine::RenderPipelineManager::UnsubscribeBeginCameraRendering(subscription_);
    subscription_ = 0;
    DestroyTexture();
    for (auto& [id, camera] : m_ReflectionCameras) {
        if (camera) engine::Object::Destroy(camera->gameObject());
    }
    m_ReflectionCameras.clear();
}

// A destroyed reflection is unpublished with its keyword, so no shader samples a dead texture.
void PlanarReflection::DestroyTexture() {
    if (!m_ReflectionTexture) return;
    // Another mirror may have published its own texture under the same name; the keyword then
    // stays on for that one.
    if (engine::ShaderGlobals::GetGlobalTexture(_reflectTexName) == m_ReflectionTexture.get()) {
        engine::ShaderGlobals::DisableKeyword(kUseReflection);
    }
    engine::ShaderGlobals::UnpublishTexture(m_ReflectionTexture.get());
    engine::Object::Destroy(m_ReflectionTexture.get());
    m_ReflectionTexture.reset();
}

void PlanarReflection::RemakeTextureIfNeeded() {
    // A size change is noticed at the next render: with 512 recorded and textureSize now 1024, the
    // old texture is unpublished and destroyed before the new one is made.
    if (m_ReflectionTexture && m_OldReflectionTextureSize == textureSize) return;
    DestroyTexture();
    m_ReflectionTexture = std::make_shared<engine::RenderTexture>(
        _reflectTexName, engine::RenderTextureDescriptor{textureSize, textureSize, engine::RenderTextureFormat::ARGB32, 16});
    m_ReflectionTexture->isPowerOfTwo = true;
    m_ReflectionTexture->Create();
    m_OldReflectionTextureSize = textureSize;
}

engine::Camera& PlanarReflection::ReflectionCameraFor(const engine::Camera& camera) {
    // Indexing creates an empty slot for a camera seen for the first time, and the reference lets
    // the new camera be stored straight into the map below.
    engine::Ref<engine::Camera>& slot = m_ReflectionCameras[camera.GetInstanceID()];
    if (slot) return *slot;
    const std::string name = "PlanarReflection" + std::to_string(GetInstanceID()) + " for " +
                             std::to_string(camera.GetInstanceID());
    engine::GameObject* object = engine::GameObject::Create(name);
    auto* reflection = object->AddComponent<engine::Camera>();
    reflection->setEnabled(false);  // rendered by this step only
    // RenderReflection returns early for this type, so a hidden camera never gets a reflection of
    // its own.
    engine::CameraRenderData::Of(*reflection).cameraType = engine::CameraType::Reflection;
    object->transform()->setPosition(transform()->position());
    object->transform()->setRotation(transform()->rotation());
    slot = reflection;
    return *reflection;
}

void PlanarReflection::CopyCameraSettings(const engine::Camera& source, engine::Camera& reflection) {
    reflection.farClipPlane = source.farClipPlane;
    reflection.nearClipPlane = source.nearClipPlane;
    reflection.orthographic = source.orthographic;
    reflection.fieldOfView = source.fieldOfView;
    reflection.orthographicSize = source.orthographicSize;
    reflection.backgroundColor = engine::Color::black();
    engine::CameraRenderData& data = engine::CameraRenderData::Of(reflection);
    data.clearFlags = engine::CameraClearFlags::SolidColor;
    data.renderPostProcessing = false;
    data.renderShadows = false;
    data.requiresDepthTexture = false;
}

Vector3 PlanarReflection::PlaneNormal() const {
    switch (reflectDir) {
        case ReflDirection::X: return transform()->right();
        case ReflDirection::Z: return transform()->forward();
        case ReflDirection::Y: break;
    }
    return transform()->up();
}

// For the plane y = 2, (0, 1, 0, -2), the y row becomes -1 with translation 4, so a point at y = 5
// lands at -5 + 4 = -1, as far below the plane as it was above. The normal must have unit length.
Matrix4x4 PlanarReflection::CalculateReflectionMatrix(const Vector4& plane) {
    Matrix4x4 m = Matrix4x4::identity();
    const float n[3] = {plane.x, plane.y, plane.z};
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) m(r, c) = (r == c ? 1.0f : 0.0f) - 2 * n[r] * n[c];
        m(r, 3) = -2 * plane.w * n[r];
    }
    return m;
}

Vector4 PlanarReflection::CameraSpacePlane(const Matrix4x4& worldToCamera, const Vector3& pos, const Vector3& normal,
                                           float offset) {
    const Vector3 point = worldToCamera.MultiplyPoint(pos + normal * offset);
    const Vector3 cameraNormal = worldToCamera.MultiplyVector(normal).normalized();
    // The last component makes the plane equation zero on the plane: a point at z = -5 with normal
    // (0, 0, 1) gives 5, and -5 + 5 = 0.
    return {cameraNormal.x, cameraNormal.y, cameraNormal.z, -Vector3::Dot(point, cameraNormal)};
}

void PlanarReflection::RenderReflection(engine::RenderContext& context, engine::Camera& camera) {
    const engine::CameraType type = engine::CameraRenderData::Of(camera).cameraType;
    if (type == engine::CameraType::Preview || type == engine::CameraType::Reflection) return;
    if (&camera != mainCamera.get() || s_InsideWater) return;
    // A camera level with this object, to within 0.00001, is skipped, and the texture and keyword
    // keep their last state.
    if (std::abs(camera.transform()->position().y - transform()->position().y) < 0.00001f) return;
    // Only the keyword goes off; the texture and hidden camera are kept for when the flag is set
    // again.
    if (!useReflection) {
        engine::ShaderGlobals::DisableKeyword(kUseReflection);
        return;
    }
    RemakeTextureIfNeeded();
    engine::Camera& reflection = ReflectionCameraFor(camera);
    CopyCameraSettings(camera, reflection);

    const Vector3 normal = PlaneNormal();
    const Vector3 pos = transform()->position();
    // Subtracting the offset puts the mirror plane where the clip plane is: for height 2, an
    // upward normal and offset 0.1, w is -2.1, the plane y = 2.1, which CameraSpacePlane reaches
    // through pos + normal * offset.
    const Vector4 plane{normal.x, normal.y, normal.z, -Vector3::Dot(pos, normal) - clipPlaneOffset};
    // Points are mirrored first and then seen by the source camera. The clip plane below has to be
    // expressed in this mirrored space, hence view and not the camera's own matrix.
    const Matrix4x4 view = engine::CameraMatrices::WorldToCamera(camera) * CalculateReflectionMatrix(plane);
    const Matrix4x4 projection = engine::CameraMatrices::Projection(camera);
    engine::CameraRenderData& data = engine::CameraRenderData::Of(reflection);
    data.worldToCameraMatrix = view;
    data.projectionMatrix =
        engine::CameraMatrices::CalculateObliqueMatrix(projection, CameraSpacePlane(view, pos, normal, clipPlaneOffset));
    // Culling uses the source camera's unmirrored view and plain projection, so the oblique near
    // plane plays no part in it.
    data.cullingMatrix = projection * engine::CameraMatrices::WorldToCamera(camera);
    // With the default -1 the mask becomes -17, every layer except 4.
    reflection.cullingMask = reflectLayers & ~kExcludedLayerBit;
    data.targetTexture = m_ReflectionTexture.get();
    {
        // The inner block ends the scope before the texture is published, and an exception from
        // the render restores the state too.
        const ReflectionRenderScope scope;
        engine::RenderPipeline::RenderSingleCamera(context, reflection);
    }
    engine::ShaderGlobals::SetGlobalTexture(_reflectTexName, m_ReflectionTexture.get());
    engine::ShaderGlobals::EnableKeyword(kUseReflection);
}

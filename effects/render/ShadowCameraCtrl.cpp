/*
 * Keeps a shadow texture drawn by an orthographic camera and projects it onto the receiver meshes.
 * Awake builds the material, camera, bias matrix and texture, then collects tagged objects through
 * the same Add methods that other code can call. The caster list decides whether the camera is
 * enabled, and LateUpdate redraws the receivers only while both lists have entries. DrawReceivers
 * derives the projection again from the camera's current transform and size each time, so the
 * camera may move freely.
 */
#include "effects/render/ShadowCameraCtrl.h"

#include <algorithm>
#include <limits>

#include "effects/render/EngineMaterial.h"
#include "engine/pipeline/CameraRenderData.h"
#include "engine/pipeline/Graphics.h"
#include "engine/pipeline/ShaderGlobals.h"
#include "engine/pipeline/ShaderProperty.h"
#include "engine/projector/GlobalProjectorManager.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/LayerNames.h"
#include "engine/scene/Transform.h"
#include "resources/ShaderCache.h"

namespace {

using engine::MeshFilter;
using engine::Ref;

struct Ids {
    int shadowTex = engine::ShaderProperty::ToID("_ShadowTex");
    int globalProjector = engine::ShaderProperty::ToID("_GlobalProjector");
    int shadowColor = engine::ShaderProperty::ToID("_ShadowColor");
};

// The property ids are looked up on first use, not during static initialisation.
const Ids& ids() {
    static const Ids names;
    return names;
}

bool listed(const std::vector<Ref<MeshFilter>>& list, MeshFilter* filter) {
    return std::find(list.begin(), list.end(), Ref<MeshFilter>(filter)) != list.end();
}

void eachTagged(const char* tag, const std::function<void(MeshFilter*)>& add) {
    for (engine::GameObject* object : engine::GameObject::FindGameObjectsWithTag(tag)) {
        if (auto* filter = object->GetComponent<MeshFilter>()) add(filter);
    }
}

}  // namespace

// The order matters: MakeTexture attaches the texture to the camera and the material, so both must
// exist by then, and AddProjector can switch the camera on only once it is set.
void ShadowCameraCtrl::Awake() {
    _ProjectorMaterialShadow = MakeEngineMaterial(kReceiverShader);
    _MBP = std::make_shared<engine::Material>("ShadowPropertyBlock", nullptr);
    SetUpProjectorCamera();
    // Maps the projected range -1 to 1 onto texture coordinates 0 to 1 by halving and adding 0.5:
    // -1 becomes 0, 0 becomes 0.5 and 1 becomes 1.
    _BiasMatrix = engine::Matrix4x4::identity();
    _BiasMatrix.SetRow(0, {0.5f, 0, 0, 0.5f});
    _BiasMatrix.SetRow(1, {0, 0.5f, 0, 0.5f});
    _BiasMatrix.SetRow(2, {0, 0, 0.5f, 0.5f});
    _BiasMatrix.SetRow(3, {0, 0, 0, 1});
    engine::ShaderGlobals::SetGlobalColor(ids().shadowColor, _shadowColor);
    MakeTexture();
    eachTagged(kProjectorTag, [this](MeshFilter* filter) { AddProjector(filter); });
    eachTagged(kReceiverTag, [this](MeshFilter* filter) { AddReceiver(filter); });
}

void ShadowCameraCtrl::SetUpProjectorCamera() {
    engine::Camera* camera = gameObject()->GetComponent<engine::Camera>();
    if (camera == nullptr) camera = gameObject()->AddComponent<engine::Camera>();
    _ProjectorCamera = camera;
    camera->backgroundColor = engine::Color32{255, 255, 255, 0};
    camera->orthographic = true;
    // The lowest depth puts this camera ahead of the others, so the shadow texture is drawn before
    // they use it.
    camera->depth = std::numeric_limits<float>::lowest();
    engine::CameraRenderData& data = engine::CameraRenderData::Of(*camera);
    data.clearFlags = engine::CameraClearFlags::SolidColor;
    data.allowMSAA = false;
    data.allowHDR = false;
    data.useOcclusionCulling = false;
    // Stays off until AddProjector lists the first caster, so an empty scene costs no shadow
    // render.
    camera->setEnabled(false);
}

// Square, so the projector camera's aspect is 1.
void ShadowCameraCtrl::MakeTexture() {
    _Tex = std::make_shared<engine::RenderTexture>(
        "ShadowTexture", engine::RenderTextureDescriptor{kTextureSize, kTextureSize, engine::RenderTextureFormat::ARGB32, 0});
    _Tex->Create();
    _Tex->anisoLevel = 0;
    _Tex->filterMode = engine::FilterMode::Bilinear;
    if (_ProjectorCamera) {
        engine::CameraRenderData& data = engine::CameraRenderData::Of(*_ProjectorCamera);
        data.targetTexture = _Tex.get();
        data.SetReplacementShader(ShaderCache::LoadShader(engine::GlobalProjectorManager::kShadowShader),
                                  engine::GlobalProjectorManager::kReplacementTag);
    }
    if (_ProjectorMaterialShadow) _ProjectorMaterialShadow->SetTexture(ids().shadowTex, _Tex.get());
}

void ShadowCameraCtrl::AddProjector(MeshFilter* projector) {
    if (!_Tex) MakeTexture();
    // Null and repeated casters are ignored. As a caster is listed at most once, a single
    // RemoveProjector undoes any number of adds.
    if (projector == nullptr || listed(_ShadowProjectors, projector)) return;
    _ShadowProjectors.emplace_back(projector);
    if (_ProjectorCamera && !_ProjectorCamera->enabled()) _ProjectorCamera->setEnabled(true);
}

void ShadowCameraCtrl::AddReceiver(MeshFilter* receiver) {
    if (receiver != nullptr && !listed(_ShadowReceivers, receiver)) _ShadowReceivers.emplace_back(receiver);
}

void ShadowCameraCtrl::RemoveProjector(MeshFilter* projector) {
    // Removing an unlisted caster leaves the camera alone; taking out the last listed one switches
    // it off.
    if (std::erase(_ShadowProjectors, Ref<MeshFilter>(projector)) == 0) return;
    if (_ShadowProjectors.empty() && _ProjectorCamera) _ProjectorCamera->setEnabled(false);
}

void ShadowCameraCtrl::RemoveReceiver(MeshFilter* receiver) { std::erase(_ShadowReceivers, Ref<MeshFilter>(receiver)); }

void ShadowCameraCtrl::LateUpdate() {
    if (!_Tex || _ShadowProjectors.empty() || _ShadowReceivers.empty() || !_ProjectorCamera) return;
    DrawReceivers();
}

void ShadowCameraCtrl::DrawReceivers() {
    const engine::Camera& camera = *_ProjectorCamera;
    const float s = camera.orthographicSize;
    _ProjectorMatrix = engine::Matrix4x4::identity();
    // Both axes share one scale because the texture is square. With orthographicSize 10, a point 5
    // units to the side gives 0.5, and the bias turns that into texture coordinate 0.75. The size
    // must not be zero.
    _ProjectorMatrix.m00 = 1 / s;
    _ProjectorMatrix.m11 = 1 / s;
    _ProjectorMatrix.m22 = -2 / (camera.farClipPlane - camera.nearClipPlane);
    _ViewMatrix = camera.transform()->localToWorldMatrix().inverse();
    // Read from right to left: world to projector camera, to the -1 to 1 range, to texture
    // coordinates. It is the same for all receivers, so it is computed once before the loop.
    _BPV = _BiasMatrix * _ProjectorMatrix * _ViewMatrix;
    const int sceneLayer = engine::LayerMask::NameToLayer("Scene");
    for (const Ref<MeshFilter>& receiver : _ShadowReceivers) {
        // Receivers that are gone or have no mesh are skipped but stay in the list.
        if (!receiver || !receiver->sharedMesh) continue;
        _ModelMatrix = receiver->transform()->localToWorldMatrix();
        _FinalMatrix = _BPV * _ModelMatrix;
        if (_ProjectorMaterialShadow) _ProjectorMaterialShadow->SetMatrix(ids().globalProjector, _FinalMatrix);
        // The matrix also goes with the draw itself, since the material is shared by all receivers
        // and holds only the latest one.
        engine::Graphics::DrawMesh(receiver->sharedMesh.get(), _ModelMatrix, _ProjectorMaterialShadow.get(), sceneLayer,
                                   ids().globalProjector, _FinalMatrix);
    }
}

void ShadowCameraCtrl::OnDestroy() {
    if (_Tex) engine::Object::Destroy(_Tex.get());
}

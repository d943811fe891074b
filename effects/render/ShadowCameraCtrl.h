#pragma once
#include <memory>
#include <vector>

#include "engine/bundle/RenderAssets.h"
#include "engine/camera/Camera.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/render/MeshFilter.h"
#include "engine/scene/Ref.h"
#include "engine/scene/ScriptBehaviour.h"

// On a camera used as a shadow projector: its camera renders the casters into a 1024 x 1024
// texture seen from above, and every frame the receivers' meshes are drawn again with a material
// that projects that texture onto them, each with its own projection matrix.
class ShadowCameraCtrl : public engine::ScriptBehaviour {
    ENGINE_COMPONENT_TYPE(ShadowCameraCtrl)
public:
    static constexpr const char* kReceiverShader = "Projector/Multiply";
    static constexpr const char* kProjectorTag = "ShadowProjector";
    static constexpr const char* kReceiverTag = "ShadowReciver";
    static constexpr int kTextureSize = 1024;

    std::shared_ptr<engine::RenderTexture> _Tex;
    std::shared_ptr<engine::Material> _ProjectorMaterialShadow;
    engine::Color32 _shadowColor{0, 0, 0, 128};
    engine::Color32 _editorShaderColor{0, 0, 0, 128};
    engine::Matrix4x4 _ProjectorMatrix;
    engine::Matrix4x4 _BiasMatrix;
    engine::Matrix4x4 _ViewMatrix;
    engine::Matrix4x4 _BPV;
    engine::Matrix4x4 _ModelMatrix;
    engine::Matrix4x4 _FinalMatrix;
    std::shared_ptr<engine::Material> _MBP;
    engine::Ref<engine::Camera> _ProjectorCamera;
    std::vector<engine::Ref<engine::MeshFilter>> _ShadowProjectors;
    std::vector<engine::Ref<engine::MeshFilter>> _ShadowReceivers;

    void AddProjector(engine::MeshFilter* projector);
    void AddReceiver(engine::MeshFilter* receiver);
    void RemoveProjector(engine::MeshFilter* projector);
    void RemoveReceiver(engine::MeshFilter* receiver);

    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void SetUpProjectorCamera();
    void MakeTexture();
    void DrawReceivers();
};

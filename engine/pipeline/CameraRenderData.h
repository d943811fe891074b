#pragma once
#include <memory>
#include <optional>
#include <string>

#include "engine/bundle/RenderAssets.h"
#include "engine/math/Matrix4x4.h"
#include "engine/pipeline/VolumeStack.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {

class Camera;

enum class CameraType { Game, SceneView, Preview, Reflection };
enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };

// What the pipeline keeps per camera beside the camera's own view settings: its kind, which
// renderer and volumes it uses, where it renders, and the matrices a feature set for it.
class CameraRenderData : public Component {
    ENGINE_COMPONENT_TYPE(CameraRenderData)
public:
    CameraType cameraType = CameraType::Game;
    bool renderPostProcessing = false;  // a game's scene cameras switch it on
    bool renderShadows = true;
    bool requiresDepthTexture = false;
    int rendererIndex = -1;  // -1: the pipeline's default renderer
    int volumeLayerMask = -1;
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    // Held by handle: a destroyed texture sends the camera back to the screen.
    Ref<RenderTexture> targetTexture;
    bool allowMSAA = true;
    bool allowHDR = true;
    bool useOcclusionCulling = true;

    // Set by features that render the camera themselves; otherwise made from the camera.
    std::optional<Matrix4x4> worldToCameraMatrix;
    std::optional<Matrix4x4> projectionMatrix;
    std::optional<Matrix4x4> cullingMatrix;

    std::shared_ptr<Shader> replacementShader;
    std::string replacementTag;
    void SetReplacementShader(std::shared_ptr<Shader> shader, std::string tag);
    void ResetReplacementShader();

    VolumeStack& volumeStack() { return volumeStack_; }

    // Everything but the volume stack and the matrices features set per frame.
    void CopySettingsFrom(const CameraRenderData& other);

    // The camera's data, added on first use.
    static CameraRenderData& Of(Camera& camera);

private:
    VolumeStack volumeStack_;
};

}  // namespace engine

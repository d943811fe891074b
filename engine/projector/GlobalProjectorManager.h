#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/bundle/RenderAssets.h"
#include "engine/camera/Camera.h"
#include "engine/math/Vector3.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/Ref.h"
#include "engine/scene/ScriptBehaviour.h"

namespace engine {

// The projector-shadow kit's global manager: a shadow camera that renders the casters on the
// projector layer and an eye-texture camera. Besides the kit's own state it carries the
// framework's four additions: the eye-texture shader switch, the layer name, a camera switch and
// a static reset.
class GlobalProjectorManager : public ScriptBehaviour {
    ENGINE_COMPONENT_TYPE(GlobalProjectorManager)
public:
    static constexpr const char* GlobalProjectorLayer = "GlobalProjectorLayer";
    static constexpr const char* kShadowShader = "Hidden/Shadow";
    static constexpr const char* kReplacementTag = "RenderType";

    // The manager that woke last and still lives, or null.
    static GlobalProjectorManager* Instance();
    // The live manager, made on an object of its own when there is none.
    static GlobalProjectorManager* Get();
    // How the manager finds shaders by name; the composition root points it at the shader cache.
    inline static std::function<std::shared_ptr<Shader>(const std::string&)> shaderLookup = &Shader::Find;

    Ref<Camera> shadowCamera;
    Ref<Camera> eyeTextureCamera;
    bool eyeTexCustomShader = false;
    // The direction the shadows are cast in, for every projector.
    Vector3 GlobalProjectionDir{0, -1, 0};
    // The skinned renderers that cast projector shadows; one listed twice casts twice.
    std::vector<Ref<SkinnedMeshRenderer>> skinnedRenderers;

    bool enableEyeTexSharder() const { return eyeTexCustomShader; }
    // On: the eye-texture camera renders with "Hidden/Shadow" for "RenderType" and the shadow
    // camera sees "Player" and "BattleUlt"; off: no replacement and the projector layer only.
    void setEnableEyeTexSharder(bool on);
    void setCameraEnable(bool enable);
    // Destroys the live manager's object.
    static void Reset();

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace engine

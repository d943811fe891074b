#pragma once
#include <map>
#include <memory>
#include <string>

#include "engine/bundle/RenderAssets.h"
#include "engine/camera/Camera.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector4.h"
#include "engine/scene/Ref.h"
#include "engine/scene/ScriptBehaviour.h"

namespace engine {
class RenderContext;
}

enum class ReflDirection { X = 0, Y = 1, Z = 2 };

// On a mirror or water plane: before the main camera renders, a hidden camera renders the scene
// mirrored about the plane, clipped by an oblique near plane, into "_MirrorReflectTex". With the
// stored setting "Graphics_Reflection_Open" at 0 a black texture stands in.
class PlanarReflection : public engine::ScriptBehaviour {
    ENGINE_COMPONENT_TYPE(PlanarReflection)
public:
    static constexpr const char* kSettingKey = "Graphics_Reflection_Open";
    static constexpr const char* kBlackTexturePath = "Textures/misc/bg_black_100";
    static constexpr const char* kUseReflection = "USE_REFLECTION";
    static constexpr const char* kInReflection = "IN_REFLECTION";

    bool useReflection = true;
    int textureSize = 512;
    float clipPlaneOffset = 0;
    int reflectLayers = -1;
    ReflDirection reflectDir = ReflDirection::Y;
    engine::Ref<engine::Camera> mainCamera;
    std::map<int, engine::Ref<engine::Camera>> m_ReflectionCameras;  // by the rendering camera's instance id
    std::shared_ptr<engine::RenderTexture> m_ReflectionTexture;
    int m_OldReflectionTextureSize = 0;
    inline static bool s_InsideWater = false;
    std::string _reflectTexName = "_MirrorReflectTex";

    void OnEnable() override;
    void OnDisable() override;
    engine::Component* CloneOnto(engine::GameObject& target) const override;

    // The step run before each camera renders.
    void RenderReflection(engine::RenderContext& context, engine::Camera& camera);

    // The mirror matrix about plane (n, d): I - 2nn^T with translation -2dn.
    static engine::Matrix4x4 CalculateReflectionMatrix(const engine::Vector4& plane);
    // The plane through pos + normal * offset with that normal, in the space of worldToCamera.
    static engine::Vector4 CameraSpacePlane(const engine::Matrix4x4& worldToCamera, const engine::Vector3& pos,
                                            const engine::Vector3& normal, float offset);

private:
    engine::Camera& ReflectionCameraFor(const engine::Camera& camera);
    void RemakeTextureIfNeeded();
    void DestroyTexture();
    void CopyCameraSettings(const engine::Camera& source, engine::Camera& reflection);
    engine::Vector3 PlaneNormal() const;

    int subscription_ = 0;
};

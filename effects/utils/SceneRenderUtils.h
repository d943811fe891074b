#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "effects/utils/ScriptLists.h"
#include "engine/bundle/Asset.h"
#include "engine/bundle/RenderAssets.h"
#include "engine/camera/Camera.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/Mesh.h"
#include "engine/scene/GameObject.h"

// The scene and render helpers of the scripts' VQRUtils table: constructors for objects,
// cameras, materials, textures, lists and a flat quad, smooth damping, render-texture format
// queries, the projector shadows' caster list, timeline bindings and screenshots. Sizes and
// capacities from scripts are capped; a refused one is logged and gives null.
class SceneRenderUtils {
public:
    static constexpr int kMaxTextureSide = 8192;
    static constexpr int kMaxListCapacity = ScriptList<int>::kMaxItems;

    static bool SideAllowed(int side) { return side > 0 && side <= kMaxTextureSide; }
    // A texture of that size and format with every channel 0.
    static std::shared_ptr<engine::Texture2D> BlankTexture(std::string name, int width, int height,
                                                           engine::TextureFormat format);

    static engine::GameObject* CreateGameObject(const std::string& name);
    static engine::GameObject* FindGameObject(const std::string& tag);
    // World position kept, local scale one.
    static void SetTransformParent(engine::GameObject* child, engine::GameObject* parent);
    static std::shared_ptr<engine::Material> CreateMaterialWithShader(const std::string& shaderName);
    static engine::Camera* CreateCamera(const std::string& name, const std::string& tag);
    // The engine's defaults: RGBA32 with mip maps, in sRGB. Formats are the engine's numbers:
    // 3 RGB24, 4 RGBA32, 5 ARGB32; others are refused.
    static std::shared_ptr<engine::Texture2D> CreateTexture2D(int width, int height, int format = 4,
                                                              bool mipMap = true, bool linear = false);
    static bool Texture2DLoadImg(engine::Texture2D* texture, std::span<const std::uint8_t> bytes);
    // The velocity is the caller's current one and the step is the frame's; the new velocity is
    // not handed back.
    static float SmoothDamp1(float cur, float tar, float speed, float time);
    static engine::Vector3 SmoothDamp3(const engine::Vector3& cur, const engine::Vector3& tar,
                                       const engine::Vector3& speed, float time);
    static std::shared_ptr<ColorList> CreateColorList(int capacity);
    static std::shared_ptr<Vector2List> CreateVector2List(int capacity);
    static std::shared_ptr<engine::Mesh> CreatePlane(float width, float height, float pivotX, float pivotZ,
                                                     const engine::Rect& uvRect, const engine::Color& color);
    static bool IsSupportARGB32();
    static bool IsSupportARGBHalf();

    // Every active skinned renderer of the object's tree joins (or leaves) the casters once more.
    static void AddGlobalProjectorItem(engine::GameObject* object);
    static void RemoveGlobalProjectorItem(engine::GameObject* object);
    static void ClearGlobalProjectorItem();

    // The object must carry a timeline player; without one these log and do nothing.
    static void SetPlayableDirectorObjByName(engine::GameObject* object, const std::string& name,
                                             engine::GameObject* target);
    static std::shared_ptr<engine::PlayableAsset> GetPlayableDirectorAsset(engine::GameObject* object);
    static engine::PlayableBinding GetPlayableDirectorObjBinding(engine::GameObject* object, const std::string& name);
    static std::vector<std::string> GetPlayableDirectorObjNamesList(engine::GameObject* object);
    static std::vector<engine::PlayableBinding> GetPlayableDirectorObjBindingList(engine::GameObject* object);

    // A plain relative file name under the persistent data folder; its folder is made when
    // missing, and the file is written once the next frame has rendered.
    static void Screenshot(const std::string& fileName);
    static std::shared_ptr<engine::Texture2D> ScreenshotAsTexture();
    static std::vector<std::uint8_t> EncodeToPNG(engine::Texture2D* texture);
};

/*
 * Implements small, mostly independent helpers that create and adjust scene objects, cameras,
 * materials, textures, lists and meshes. Numbers that decide how much memory is taken are checked
 * before anything is allocated: makeList does so for both list constructors and CreateTexture2D
 * for textures, each logging a refusal and returning null. BlankTexture does the actual texture
 * allocation and relies on its callers for that check.
 */
#include "effects/utils/SceneRenderUtils.h"

#include <string>
#include <utility>

#include "engine/images/TexturePixels.h"
#include "engine/math/Mathf.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "engine/services/Debug.h"
#include "engine/services/SystemInfo.h"
#include "resources/ShaderCache.h"

namespace {

template <class List>
std::shared_ptr<List> makeList(int capacity, const char* caller) {
    // Both ends are allowed, so 0 is valid. The capacity only reserves room: the returned list is
    // still empty.
    if (capacity < 0 || capacity > SceneRenderUtils::kMaxListCapacity) {
        engine::Debug::LogError(std::string("VQRUtils.") + caller + ": capacity " + std::to_string(capacity) +
                                " is outside 0.." + std::to_string(SceneRenderUtils::kMaxListCapacity));
        return nullptr;
    }
    auto list = std::make_shared<List>();
    list->items.reserve(static_cast<std::size_t>(capacity));
    return list;
}

}  // namespace

engine::GameObject* SceneRenderUtils::CreateGameObject(const std::string& name) { return engine::GameObject::Create(name); }

engine::GameObject* SceneRenderUtils::FindGameObject(const std::string& tag) { return engine::GameObject::FindWithTag(tag); }

void SceneRenderUtils::SetTransformParent(engine::GameObject* child, engine::GameObject* parent) {
    if (!engine::IsAlive(child)) return;
    // A missing or dead parent detaches the child to the top level. Keeping the world placement
    // can change the local scale, so the scale is reset after the parenting, not before.
    child->transform()->SetParent(engine::IsAlive(parent) ? parent->transform() : nullptr, true);
    child->transform()->setLocalScale({1, 1, 1});
}

std::shared_ptr<engine::Material> SceneRenderUtils::CreateMaterialWithShader(const std::string& shaderName) {
    return std::make_shared<engine::Material>(shaderName, ShaderCache::LoadShader(shaderName));
}

engine::Camera* SceneRenderUtils::CreateCamera(const std::string& name, const std::string& tag) {
    engine::GameObject* object = engine::GameObject::Create(name);
    object->setTag(tag);
    return object->AddComponent<engine::Camera>();
}

std::shared_ptr<engine::Texture2D> SceneRenderUtils::CreateTexture2D(int width, int height, int format, bool mipMap,
                                                                     bool linear) {
    // The cast accepts any number, so the result is compared with the three supported formats
    // before use.
    const auto kind = static_cast<engine::TextureFormat>(format);
    const bool known = kind == engine::TextureFormat::RGB24 || kind == engine::TextureFormat::RGBA32 ||
                       kind == engine::TextureFormat::ARGB32;
    if (!SideAllowed(width) || !SideAllowed(height) || !known) {
        engine::Debug::LogError("VQRUtils.CreateTexture2D: refused " + std::to_string(width) + " x " +
                                std::to_string(height) + " in format " + std::to_string(format));
        return nullptr;
    }
    auto texture = BlankTexture("", width, height, kind);
    texture->mipChain = mipMap;
    texture->linear = linear;
    return texture;
}

std::shared_ptr<engine::Texture2D> SceneRenderUtils::BlankTexture(std::string name, int width, int height,
                                                                  engine::TextureFormat format) {
    // The buffer must match the format exactly: 2 x 2 pixels take 12 bytes in RGB24 and 16 in the
    // four-channel formats. Casting the width first makes the whole product a size_t calculation.
    const std::size_t channels = format == engine::TextureFormat::RGB24 ? 3 : 4;
    return std::make_shared<engine::Texture2D>(
        std::move(name), width, height,
        std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height * channels, 0), format);
}

bool SceneRenderUtils::Texture2DLoadImg(engine::Texture2D* texture, std::span<const std::uint8_t> bytes) {
    // The liveness test comes first, so a null or destroyed texture gives false without being
    // dereferenced.
    return engine::IsAlive(texture) && engine::TexturePixels::LoadImage(*texture, bytes);
}

float SceneRenderUtils::SmoothDamp1(float cur, float tar, float speed, float time) {
    return engine::Mathf::SmoothDamp(cur, tar, speed, time);
}

engine::Vector3 SceneRenderUtils::SmoothDamp3(const engine::Vector3& cur, const engine::Vector3& tar,
                                              const engine::Vector3& speed, float time) {
    // SmoothDamp updates the velocity it is given, so it works on a local copy. A caller that
    // passes the same speed each frame restarts from that speed every time.
    engine::Vector3 velocity = speed;
    return engine::Vector3::SmoothDamp(cur, tar, velocity, time, engine::Mathf::Infinity, engine::Time::deltaTime());
}

std::shared_ptr<ColorList> SceneRenderUtils::CreateColorList(int capacity) {
    return makeList<ColorList>(capacity, "CreateColorList");
}

std::shared_ptr<Vector2List> SceneRenderUtils::CreateVector2List(int capacity) {
    return makeList<Vector2List>(capacity, "CreateVector2List");
}

std::shared_ptr<engine::Mesh> SceneRenderUtils::CreatePlane(float width, float height, float pivotX, float pivotZ,
                                                            const engine::Rect& uv, const engine::Color& color) {
    auto mesh = std::make_shared<engine::Mesh>("Mesh");
    // The pivot is an offset from the centre in units of the full side. With width 4, pivotX 0
    // spans -2 to 2, 0.5 spans -4 to 0 and -0.5 spans 0 to 4; pivotZ works the same way on the
    // height.
    const float x0 = -width / 2 - width * pivotX, x1 = width / 2 - width * pivotX;
    const float z0 = -height / 2 - height * pivotZ, z1 = height / 2 - height * pivotZ;
    // The corners run (x0, z0), (x0, z1), (x1, z1), (x1, z0), and the uv list must keep this
    // order. Both triangles share the diagonal 0-2 and wind clockwise when drawn with x to the
    // right and z upward; reversing the indices would flip the visible side.
    mesh->vertices = {{x0, 0, z0}, {x0, 0, z1}, {x1, 0, z1}, {x1, 0, z0}};
    mesh->uv = {{uv.x, uv.y}, {uv.x, uv.y + uv.height}, {uv.x + uv.width, uv.y + uv.height}, {uv.x + uv.width, uv.y}};
    mesh->colors32.assign(4, engine::Color32(color));
    mesh->SetTriangles({0, 1, 2, 0, 2, 3}, 0);
    return mesh;
}

// Asks about ARGB32 as a render-texture format; CreateTexture2D accepts its own ARGB32 without
// consulting this.
bool SceneRenderUtils::IsSupportARGB32() {
    return engine::SystemInfo::SupportsRenderTextureFormat(engine::RenderTextureFormat::ARGB32);
}

bool SceneRenderUtils::IsSupportARGBHalf() {
    return engine::SystemInfo::SupportsRenderTextureFormat(engine::RenderTextureFormat::ARGBHalf);
}

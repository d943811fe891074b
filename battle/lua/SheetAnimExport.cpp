/*
 * Binds the soldier crowds to Lua: the enums first, then the mesh cache with its nested clip type,
 * then the soldier component. Where a C++ function takes a narrower number, a lambda accepts an
 * int from the script and runs it through byteOf or modelOf before the call. The other members are
 * bound directly or through small getters.
 */
#include "battle/lua/SheetAnimExport.h"

#include <memory>
#include <stdexcept>
#include <string>

#include "battle/crowds/SheetAnimInfo.h"
#include "battle/crowds/SheetAnimMesh.h"
#include "core/lua/bind/ComponentTypes.h"
#include "core/lua/bind/LuaClass.h"

using engine::Material;

namespace {

// Scripts pass the bytes as numbers: one outside 0 to 255 is an error, not a wrapped value.
int byteOf(const char* what, int value) {
    // Both bounds are inclusive: 255 passes, 256 throws. `what` names the argument, as in "tier
    // 256 is not a byte (0 to 255)".
    if (value < 0 || value > 255)
        throw std::invalid_argument(std::string(what) + " " + std::to_string(value) + " is not a byte (0 to 255)");
    return value;
}

std::uint16_t modelOf(int value) {
    // The check comes before the cast because the cast alone would wrap: 65536 would become model
    // 0, and -1 would become 65535.
    if (value < 0 || value > 0xFFFF)
        throw std::invalid_argument("model id " + std::to_string(value) + " is outside 0 to 65535");
    return static_cast<std::uint16_t>(value);
}

void registerEnums(lua_State* L) {
    // Each name is paired with the enumerator itself, so the bindings follow if the numeric values
    // change.
    LuaEnum<ESheetMeshAnim>(L, "ESheetMeshAnim",
                            {{"MOVING", ESheetMeshAnim::MOVING},
                             {"IDLE", ESheetMeshAnim::IDLE},
                             {"ATTACK", ESheetMeshAnim::ATTACK},
                             {"DIE", ESheetMeshAnim::DIE},
                             {"VICTORY", ESheetMeshAnim::VICTORY},
                             {"ALL", ESheetMeshAnim::ALL}});
    LuaEnum<ESAWrapMode>(L, "ESAWrapMode",
                         {{"LOOP", ESAWrapMode::LOOP}, {"ONCE", ESAWrapMode::ONCE}, {"DEFAULT", ESAWrapMode::DEFAULT}});
    LuaEnum<ESheetMeshTexKind>(L, "ESheetMeshTexKind",
                               {{"WAR_GRAY", ESheetMeshTexKind::WAR_GRAY},
                                {"WAR_RED", ESheetMeshTexKind::WAR_RED},
                                {"WAR_BLUE", ESheetMeshTexKind::WAR_BLUE},
                                {"MAX", ESheetMeshTexKind::MAX}});
}

void registerInfo(lua_State* L) {
    LuaClass<SheetAnimInfo> info(L, "SheetAnimInfo");
    // Instance hands out whatever Shared() returns when the getter runs, and the methods below act
    // on that cache.
    info.StaticProperty("SAMPLE_RATE", [] { return SheetAnimInfo::SAMPLE_RATE; })
        .StaticProperty("SAMPLE_FRAME", [] { return SheetAnimInfo::SAMPLE_FRAME; })
        .StaticProperty("Instance", [] { return SheetAnimInfo::Shared(); })
        .Method("CreateMesh", [](SheetAnimInfo& cache, int id) { cache.CreateMesh(modelOf(id)); })
        .Method("ContainMesh", [](const SheetAnimInfo& cache, int id) { return cache.ContainMesh(modelOf(id)); })
        .Method("GetAnimInfo",
                [](const SheetAnimInfo& cache, int id, ESheetMeshAnim anim) {
                    // The cache returns a pointer to const, while the class bound below is the
                    // plain AnimInfo, so const is cast away. The cast pointer still shares
                    // ownership of the clip.
                    return std::const_pointer_cast<AnimInfo>(cache.GetAnimInfo(modelOf(id), anim));
                })
        .Method("GetMeshInfo", [](const SheetAnimInfo& cache, int id) { return cache.GetMeshInfo(modelOf(id)); })
        .Static("GetMaterial", [](int kind, int model) { return SheetAnimInfo::GetMaterial(kind, model); })
        .Static("GetBlobMaterial", &SheetAnimInfo::GetBlobMaterial)
        .Method("DestroyAllMeshes", &SheetAnimInfo::DestroyAllMeshes);
    // The clip's two values are bound with getters and no setters, so this binding offers scripts
    // no way to change a clip that the cache also holds.
    info.Nested<AnimInfo>("AnimInfo")
        .Property("keyframeCount", [](const AnimInfo& a) { return a.keyframeCount; })
        .Property("animLength", [](const AnimInfo& a) { return a.animLength; });
}

void registerMesh(lua_State* L) {
    LuaClass<SheetAnimMesh> mesh(L, "SheetAnimMesh");
    mesh.Base<engine::Behaviour>()
        .StaticProperty("INVERSE_TIMESTEP", [] { return SheetAnimMesh::INVERSE_TIMESTEP; })
        .Field("speed", &SheetAnimMesh::speed)
        .Field("playMode", &SheetAnimMesh::playMode)
        .Field("animNotify", &SheetAnimMesh::animNotify)
        .Field("isPlaying", &SheetAnimMesh::isPlaying)
        .Field("pause", &SheetAnimMesh::pause)
        .Method("Init",
                [](SheetAnimMesh& m, int kind, int tier, int texNo, const std::shared_ptr<Material>& mat) {
                    // A bad value throws before Init runs, so the soldier is left untouched. C++
                    // does not fix the order in which arguments are evaluated, so with two bad
                    // values either one may be reported.
                    m.Init(byteOf("kind", kind), byteOf("tier", tier), byteOf("texNo", texNo), mat);
                })
        .Method("PlayAnim", &SheetAnimMesh::PlayAnim)
        .Method("SampleAnimation", &SheetAnimMesh::SampleAnimation)
        .Method("Update", &SheetAnimMesh::Update)
        .Delegate("AnimNotify");
}

}  // namespace

void SheetAnimExport::Register(lua_State* L) {
    registerEnums(L);
    registerInfo(L);
    registerMesh(L);
}

// SheetAnimMesh is the one class here bound with engine::Behaviour as its base; the cache and its
// clips are not components and are not listed.
void SheetAnimExport::ListComponentTypes() { ComponentTypes::Add<SheetAnimMesh>("SheetAnimMesh"); }

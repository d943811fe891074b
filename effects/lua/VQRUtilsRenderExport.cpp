/*
 * Adds scene, texture, shadow and timeline helpers to the VQRUtils table that Lua already uses,
 * and registers the types those helpers hand out. Add extends a class object that the caller owns,
 * whereas RegisterTypes opens classes of its own on the Lua state. Most of the work is forwarding
 * to SceneRenderUtils; lambdas step in where byte buffers or optional arguments need adapting.
 */
#include "effects/lua/VQRUtilsRenderExport.h"

#include "core/LuaByteBuffer.h"
#include "effects/lua/PlayableBindingValue.h"
#include "effects/lua/RectValue.h"
#include "effects/utils/SceneRenderUtils.h"

namespace {

namespace e = engine;
using U = SceneRenderUtils;

// The span only views the buffer's bytes and must not outlive it. Texture2DLoadImg below keeps to
// this, since the buffer argument lives until the call returns.
std::span<const std::uint8_t> spanOf(const LuaByteBuffer& buffer) { return buffer.bytes; }

void addObjects(LuaClass<VQRUtils>& utils) {
    // A function pointer carries no default arguments, so CreateTexture2D is registered three
    // times under one name, for 2, 4 and 5 arguments. There is no form with 3: a script that gives
    // a format must give mipMap too.
    utils.Static("CreateGameObject", &U::CreateGameObject)
        .Static("FindGameObject", &U::FindGameObject)
        .Static("SetTransformParent", &U::SetTransformParent)
        .Static("CreateMaterialWithShader", &U::CreateMaterialWithShader)
        .Static("CreateCamera", &U::CreateCamera)
        .Static("CreateTexture2D", [](int width, int height) { return U::CreateTexture2D(width, height); })
        .Static("CreateTexture2D",
                [](int width, int height, int format, bool mipMap) { return U::CreateTexture2D(width, height, format, mipMap); })
        .Static("CreateTexture2D", [](int width, int height, int format, bool mipMap, bool linear) {
            return U::CreateTexture2D(width, height, format, mipMap, linear);
        })
        .Static("Texture2DLoadImg",
                [](e::Texture2D* texture, const LuaByteBuffer& bytes) { return U::Texture2DLoadImg(texture, spanOf(bytes)); })
        .Static("SmoothDamp1", &U::SmoothDamp1)
        .Static("SmoothDamp3", &U::SmoothDamp3)
        .Static("CreateColorList", &U::CreateColorList)
        .Static("CreateVector2List", &U::CreateVector2List)
        .Static("CreatePlane", &U::CreatePlane)
        .Static("IsSupportARGB32", &U::IsSupportARGB32)
        .Static("IsSupportARGBHalf", &U::IsSupportARGBHalf);
}

void addShadowsAndTimelines(LuaClass<VQRUtils>& utils) {
    // EncodeToPNG wraps its result in a LuaByteBuffer, the same type Texture2DLoadImg takes, so
    // encoded bytes can be fed back into a texture.
    utils.Static("AddGlobalProjectorItem", &U::AddGlobalProjectorItem)
        .Static("RemoveGlobalProjectorItem", &U::RemoveGlobalProjectorItem)
        .Static("ClearGlobalProjectorItem", &U::ClearGlobalProjectorItem)
        .Static("SetPlayableDirectorObjByName", &U::SetPlayableDirectorObjByName)
        .Static("GetPlayableDirectorAsset", &U::GetPlayableDirectorAsset)
        .Static("GetPlayableDirectorObjBinding", &U::GetPlayableDirectorObjBinding)
        .Static("GetPlayableDirectorObjNamesList", &U::GetPlayableDirectorObjNamesList)
        .Static("GetPlayableDirectorObjBindingList", &U::GetPlayableDirectorObjBindingList)
        .Static("Screenshot", &U::Screenshot)
        .Static("ScreenshotAsTexture", &U::ScreenshotAsTexture)
        .Static("EncodeToPNG", [](e::Texture2D* texture) { return LuaByteBuffer(U::EncodeToPNG(texture)); });
}

// Scripts add the value they hold (a Color for a list of Color32).
template <class List, class Value>
void registerList(lua_State* L, const char* name) {
    using Item = typename decltype(List::items)::value_type;
    // Item is the element type the list stores and Value the type scripts pass; Add converts
    // explicitly between them, so Item must be constructible from Value. Add goes through the
    // list's own method, while Clear empties the storage directly.
    LuaClass<List>(L, name)
        .Property("Count", [](List& list) { return static_cast<int>(list.items.size()); })
        .Property("Capacity", [](List& list) { return static_cast<int>(list.items.capacity()); })
        .Method("Add", [](List& list, const Value& value) { list.Add(Item(value)); })
        .Method("Clear", [](List& list) { list.items.clear(); });
}

}  // namespace

void VQRUtilsRenderExport::Add(LuaClass<VQRUtils>& utils) {
    addObjects(utils);
    addShadowsAndTimelines(utils);
}

void VQRUtilsRenderExport::RegisterTypes(lua_State* L) {
    // The getters return by value, so every read of vertices or uv copies the whole array, and
    // changing the copy leaves the mesh as it was. Scripts should read once before a loop. The
    // triangles are those of index 0 alone.
    LuaClass<e::Mesh>(L, "Mesh")
        .Base<e::Object>()
        .Property("vertexCount", [](e::Mesh& mesh) { return static_cast<int>(mesh.vertices.size()); })
        .Property("vertices", [](e::Mesh& mesh) { return mesh.vertices; })
        .Property("uv", [](e::Mesh& mesh) { return mesh.uv; })
        .Property("triangles", [](e::Mesh& mesh) { return mesh.GetTriangles(0); });
    registerList<ColorList, e::Color>(L, "ColorList");
    registerList<Vector2List, e::Vector2>(L, "Vector2List");
}

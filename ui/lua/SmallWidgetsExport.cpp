/*
 * Binds five small widget classes to Lua by chaining members onto LuaClass. Where a C++ signature
 * does not suit a script, a small adapter stands between: it returns a filled list, rejects a null
 * object, converts an enum or unwraps a handle. Register makes the classes usable in one Lua
 * state, while ListComponentTypes takes no state and enters the same five types by name.
 */
#include "ui/lua/SmallWidgetsExport.h"

#include <stdexcept>
#include <string>
#include <vector>

#include "core/lua/bind/ComponentTypes.h"
#include "core/lua/bind/LuaClass.h"
#include "ui/lua/CheckedEnum.h"
#include "ui/widgets/DrawTriangle.h"
#include "ui/widgets/ImageFlip.h"
#include "ui/widgets/ResizeToFullScreen.h"
#include "ui/widgets/UITextureWithUv2.h"
#include "ui/widgets/UITweenAlpha.h"

namespace e = engine;

namespace {

// Scripts hold lists by value, so the filled channel comes back as the result.
std::vector<e::Vector4> fillUv2(UITextureWithUv2& t, const std::vector<e::Vector3>& verts, std::vector<e::Vector4> uvs2) {
    // uvs2 is this function's own copy, filled in place, so a caller sees the result through the
    // return value and not in the list it passed.
    t.OnFillUv2(verts, uvs2);
    return uvs2;
}

void registerTextureAndTween(lua_State* L) {
    using T = UITextureWithUv2;
    LuaClass<T>(L, "UITextureWithUv2")
        .Base<e::Widget>()
        .Field("mHasUv2", &T::mHasUv2)
        .Field("uv2", &T::uv2)
        .Property("hasUv2", &T::hasUv2, &T::setHasUv2)
        .Property("uv2X", &T::uv2X, &T::setUv2X)
        .Property("uv2Y", &T::uv2Y, &T::setUv2Y)
        .Property("uv2Z", &T::uv2Z, &T::setUv2Z)
        .Property("uv2W", &T::uv2W, &T::setUv2W)
        .Method("OnFillUv2", &fillUv2);
    // value and alpha share one getter and one setter, so writing either changes what both read.
    LuaClass<UITweenAlpha>(L, "UITweenAlpha")
        .Base<e::Tweener>()
        .Field("from", &UITweenAlpha::from)
        .Field("to", &UITweenAlpha::to)
        .Property("value", &UITweenAlpha::value, &UITweenAlpha::setValue)
        .Property("alpha", &UITweenAlpha::value, &UITweenAlpha::setValue)
        .Method("SetStartToCurrentValue", &UITweenAlpha::SetStartToCurrentValue)
        .Method("SetEndToCurrentValue", &UITweenAlpha::SetEndToCurrentValue)
        .Static("Begin", [](e::GameObject* go, float duration, float alpha, float delay) {
            // Begin is handed a reference, so a null object has to be stopped before the
            // dereference on the next line.
            if (go == nullptr) throw std::invalid_argument("UITweenAlpha.Begin: no object");
            return UITweenAlpha::Begin(*go, duration, alpha, delay);
        });
}

}  // namespace

void SmallWidgetsExport::Register(lua_State* L) {
    registerTextureAndTween(L);
    using Flip = ImageFlip::FlipType;
    // flipType crosses as an int. A number coming from a script passes through CheckedEnum, with
    // XAndY and the property's name, before setFlipType receives it.
    LuaClass<ImageFlip>(L, "ImageFlip")
        .Base<e::Behaviour>()
        .Enum<Flip>("FlipType", {{"None", Flip::None}, {"X", Flip::X}, {"Y", Flip::Y}, {"XAndY", Flip::XAndY}})
        .Property("flipType", [](ImageFlip& f) { return static_cast<int>(f.flipType()); },
                  [](ImageFlip& f, int type) { f.setFlipType(CheckedEnum(type, Flip::XAndY, "ImageFlip.flipType")); });
    // The widget member is a handle, so the getter unwraps it to a plain pointer and the setter
    // assigns a pointer back into it.
    LuaClass<ResizeToFullScreen>(L, "ResizeToFullScreen")
        .Base<e::Behaviour>()
        .Property("widget", [](ResizeToFullScreen& r) { return r.widget.get(); },
                  [](ResizeToFullScreen& r, e::Widget* w) { r.widget = w; });
    LuaClass<DrawTriangle>(L, "DrawTriangle").Base<e::RawImage>().Method("SetInfos", &DrawTriangle::SetInfos);
}

// These names repeat the strings given to LuaClass in the registration code, so a rename has to be
// made in both places.
void SmallWidgetsExport::ListComponentTypes() {
    ComponentTypes::Add<UITextureWithUv2>("UITextureWithUv2");
    ComponentTypes::Add<UITweenAlpha>("UITweenAlpha");
    ComponentTypes::Add<ImageFlip>("ImageFlip");
    ComponentTypes::Add<ResizeToFullScreen>("ResizeToFullScreen");
    ComponentTypes::Add<DrawTriangle>("DrawTriangle");
}

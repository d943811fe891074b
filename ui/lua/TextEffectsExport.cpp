/*
 * Lets scripts adjust two text mesh effects, a colour gradient and a change to the uv1 channel.
 * Register binds their settings, mostly as direct fields, with accessor functions where a member
 * is a handle or a single vector component. ListComponentTypes enters both types under the same
 * names.
 */
#include "ui/lua/TextEffectsExport.h"

#include "core/lua/bind/ComponentTypes.h"
#include "core/lua/bind/LuaClass.h"
#include "ui/text/GradientText.h"
#include "ui/text/ModifyUV1.h"

namespace {

// A field held by weak handle reaches scripts as the object, or nil once it is gone.
engine::Graphic* targetOf(ModifyUV1& modify) { return modify.target.get(); }
// The handle is weak, so setting a target does not keep the graphic alive; something else has to
// own it.
void setTarget(ModifyUV1& modify, engine::Graphic* graphic) { modify.target = graphic; }

}  // namespace

void TextEffectsExport::Register(lua_State* L) {
    using Whole = GradientText::Whole;
    using Type = GradientText::GradientType;
    // The colours and both mode members are raw fields, so a write stores the value and runs no
    // setter. Whole is both the name of an enum and one of its two values.
    LuaClass<GradientText>(L, "GradientText")
        .Base<engine::Behaviour>()
        .Enum<Whole>("Whole", {{"Every", Whole::Every}, {"Whole", Whole::Whole}})
        .Enum<Type>("GradientType", {{"TopToDown", Type::TopToDown},
                                     {"DownToTop", Type::DownToTop},
                                     {"LeftToRight", Type::LeftToRight},
                                     {"RightToLeft", Type::RightToLeft},
                                     {"LeftSlope", Type::LeftSlope},
                                     {"RightSlope", Type::RightSlope}})
        .Field("topColor", &GradientText::topColor)
        .Field("bottomColor", &GradientText::bottomColor)
        .Field("m_Whole", &GradientText::m_Whole)
        .Field("m_GradientType", &GradientText::m_GradientType);
    // uv1 is written directly as a whole, while uv1X to uv1W go through their own getter and
    // setter pairs.
    LuaClass<ModifyUV1>(L, "ModifyUV1")
        .Base<engine::Behaviour>()
        .Field("uv1", &ModifyUV1::uv1)
        .Property("target", &targetOf, &setTarget)
        .Property("uv1X", &ModifyUV1::uv1X, &ModifyUV1::setUv1X)
        .Property("uv1Y", &ModifyUV1::uv1Y, &ModifyUV1::setUv1Y)
        .Property("uv1Z", &ModifyUV1::uv1Z, &ModifyUV1::setUv1Z)
        .Property("uv1W", &ModifyUV1::uv1W, &ModifyUV1::setUv1W);
}

void TextEffectsExport::ListComponentTypes() {
    ComponentTypes::Add<GradientText>("GradientText");
    ComponentTypes::Add<ModifyUV1>("ModifyUV1");
}

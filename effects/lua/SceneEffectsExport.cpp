/*
 * Registers the scene's rendering effect components with Lua, one independent LuaClass chain after
 * another, all based on Behaviour. What a script may touch differs widely: some classes expose
 * tuning values, one exposes a single method, and the outline and shadow camera are registered
 * with no members of their own, which still gives scripts the type and its base.
 */
#include "effects/lua/SceneEffectsExport.h"

#include "core/lua/bind/LuaClass.h"
#include "effects/render/CartoonOutline.h"
#include "effects/render/MaterialImageEffects.h"
#include "effects/render/PassHeightFogFactor.h"
#include "effects/render/PlanarReflection.h"
#include "effects/render/ShadowCameraCtrl.h"
#include "effects/render/VignetteSetting.h"

namespace e = engine;

void SceneEffectsExport::Register(lua_State* L) {
    LuaClass<BloomEffect>(L, "BloomEffect").Base<e::Behaviour>().Field("EnvironmentRotateAngle", &BloomEffect::EnvironmentRotateAngle);
    LuaClass<CartoonOutline>(L, "CartoonOutline").Base<e::Behaviour>();
    // The camera is held in a reference wrapper, so the getter unwraps it to a plain pointer and
    // the setter assigns one back. The other four settings are plain members and take script
    // writes directly.
    LuaClass<PlanarReflection>(L, "PlanarReflection")
        .Base<e::Behaviour>()
        .Field("useReflection", &PlanarReflection::useReflection)
        .Field("textureSize", &PlanarReflection::textureSize)
        .Field("clipPlaneOffset", &PlanarReflection::clipPlaneOffset)
        .Field("reflectLayers", &PlanarReflection::reflectLayers)
        .Property("mainCamera", [](PlanarReflection& r) { return r.mainCamera.get(); },
                  [](PlanarReflection& r, e::Camera* camera) { r.mainCamera = camera; });
    LuaClass<ShadowCameraCtrl>(L, "ShadowCameraCtrl").Base<e::Behaviour>();
    LuaClass<PassHeightFogFactor>(L, "PassHeightFogFactor")
        .Base<e::Behaviour>()
        .Field("color", &PassHeightFogFactor::color)
        .Field("fogIntensity", &PassHeightFogFactor::fogIntensity)
        .Field("heightStart", &PassHeightFogFactor::heightStart)
        .Field("heightEnd", &PassHeightFogFactor::heightEnd)
        .Field("depthStart", &PassHeightFogFactor::depthStart)
        .Field("depthEnd", &PassHeightFogFactor::depthEnd);
    // This class exposes no fields, so UpdateValue is the one entry of its own that scripts get.
    LuaClass<VignetteSetting>(L, "VignetteSetting").Base<e::Behaviour>().Method("UpdateValue", &VignetteSetting::UpdateValue);
    LuaClass<changeColor>(L, "changeColor").Base<e::Behaviour>().Field("BlitMat", &changeColor::BlitMat);
    LuaClass<BlitColor>(L, "BlitColor").Base<e::Behaviour>().Field("combined_rt", &BlitColor::combined_rt);
}

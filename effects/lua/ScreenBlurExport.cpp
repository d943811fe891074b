/*
 * Gives Lua control of the screen blur components and the two colour composition components. Both
 * blurs are built the same way: open the class, name the base, let the addBlurSettings template
 * add the common part, then add what is particular to the one class. The composition classes are
 * short enough to be registered directly in Register.
 */
#include "effects/lua/ScreenBlurExport.h"

#include <memory>
#include <vector>

#include "core/lua/bind/LuaClass.h"
#include "effects/render/ColorComposition.h"
#include "effects/render/MaterialImageEffects.h"
#include "effects/render/RapidBlur.h"
#include "effects/render/RapidBlurEffect.h"

namespace e = engine;

namespace {

// The variables both blur components share.
template <class Blur>
void addBlurSettings(LuaClass<Blur>& cls) {
    // The template works by name alone: Blur needs no common base class, but it must have every
    // member listed here, or the instantiation fails to compile. Renaming one of them in a single
    // blur class therefore breaks the build. Cameras is not handed out as stored: reading gives
    // the result of Present, and writing passes a whole new list to Assign, so a script that edits
    // the list it read has to assign it back.
    cls.Field("CurShader", &Blur::CurShader)
        .Property("Cameras", [](Blur& blur) { return blur.Cameras.Present(); },
                  [](Blur& blur, const std::vector<e::Camera*>& cameras) { blur.Cameras.Assign(cameras); })
        .Field("DownSampleNum", &Blur::DownSampleNum)
        .Field("BlurSpreadSize", &Blur::BlurSpreadSize)
        .Field("BlurIterations", &Blur::BlurIterations)
        .Field("needMask", &Blur::needMask)
        .Field("needBlack", &Blur::needBlack)
        .Field("BlurMask", &Blur::BlurMask)
        .Field("Mask", &Blur::Mask)
        .Method("SetCamerasEnabled", &Blur::SetCamerasEnabled)
        .Method("AddCamera", &Blur::AddCamera)
        .Method("RemoveCamera", &Blur::RemoveCamera);
}

void registerRapidBlur(lua_State* L) {
    LuaClass<RapidBlur> cls(L, "RapidBlur");
    cls.Base<e::Behaviour>();
    addBlurSettings(cls);
    // GetPassToEnqueue is narrowed for scripts: they learn whether there is a pass, as a boolean,
    // and never receive the pass itself. The C++ method still runs in full on such a call. The
    // canvas and both cameras are unwrapped to plain pointers on reading.
    cls.Method("IsActive", &RapidBlur::IsActive)
        .Method("SetMat4CombineOverlay", &RapidBlur::SetMat4CombineOverlay)
        .Method("SetOverlay", &RapidBlur::SetOverlay)
        .Method("GetPassToEnqueue", [](RapidBlur& blur) { return blur.GetPassToEnqueue() != nullptr; })
        .Method("GetProperMaterial", &RapidBlur::GetProperMaterial)
        .Method("setBlurEnd", &RapidBlur::setBlurEnd)
        .Method("SwitchCanvasCamera", &RapidBlur::SwitchCanvasCamera)
        .Property("canvas", [](RapidBlur& blur) { return blur.canvas.get(); },
                  [](RapidBlur& blur, e::Canvas* canvas) { blur.canvas = canvas; })
        .Property("postCamera", [](RapidBlur& blur) { return blur.postCamera.get(); },
                  [](RapidBlur& blur, e::Camera* camera) { blur.postCamera = camera; })
        .Property("uiCamera", [](RapidBlur& blur) { return blur.uiCamera.get(); },
                  [](RapidBlur& blur, e::Camera* camera) { blur.uiCamera = camera; });
}

void registerRapidBlurEffect(lua_State* L) {
    LuaClass<RapidBlurEffect> cls(L, "RapidBlurEffect");
    cls.Base<e::Behaviour>();
    addBlurSettings(cls);
    // EffectCameras is a second list beside the shared Cameras, with its own add and remove calls;
    // it follows the same Present and Assign pattern.
    cls.Property("EffectCameras", [](RapidBlurEffect& blur) { return blur.EffectCameras.Present(); },
                 [](RapidBlurEffect& blur, const std::vector<e::Camera*>& cameras) { blur.EffectCameras.Assign(cameras); })
        .Method("AddEffectCamera", &RapidBlurEffect::AddEffectCamera)
        .Method("RemoveEffectCamera", &RapidBlurEffect::RemoveEffectCamera)
        .Method("SetCameraTargetTexture", &RapidBlurEffect::SetCameraTargetTexture);
}

}  // namespace

void ScreenBlurExport::Register(lua_State* L) {
    registerRapidBlur(L);
    registerRapidBlurEffect(L);
    LuaClass<ColorComposition>(L, "ColorComposition")
        .Base<e::Behaviour>()
        .Method("GetProperMaterial", &ColorComposition::GetProperMaterial)
        .Method("IsActive", &ColorComposition::IsActive)
        .Field("BlitMat", &ColorComposition::BlitMat);
    // Unlike ColorComposition, this one exposes its material alone, without IsActive or
    // GetProperMaterial.
    LuaClass<PostUIColorComposition>(L, "PostUIColorComposition")
        .Base<e::Behaviour>()
        .Field("BlitMat", &PostUIColorComposition::BlitMat);
}

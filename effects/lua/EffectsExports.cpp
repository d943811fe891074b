#include "effects/lua/EffectsExports.h"

#include "core/lua/bind/ComponentTypes.h"
#include "core/lua/bind/LuaBindings.h"
#include "effects/lua/SceneEffectsExport.h"
#include "effects/lua/ScreenBlurExport.h"
#include "effects/lua/UrpSettingExport.h"
#include "effects/render/CartoonOutline.h"
#include "effects/render/ColorComposition.h"
#include "effects/render/MaterialImageEffects.h"
#include "effects/render/PassHeightFogFactor.h"
#include "effects/render/PlanarReflection.h"
#include "effects/render/RapidBlur.h"
#include "effects/render/RapidBlurEffect.h"
#include "effects/render/ShadowCameraCtrl.h"
#include "effects/render/VignetteSetting.h"

namespace {

// The scene types they take (cameras, canvases) come with the UI subsystem's exports.
constexpr LuaBindings::Export kExports[] = {
    {UrpSettingExport::kName, &UrpSettingExport::Register},
    {ScreenBlurExport::kName, &ScreenBlurExport::Register},
    {SceneEffectsExport::kName, &SceneEffectsExport::Register},
};

void listComponentTypes() {
    ComponentTypes::Add<RapidBlur>("RapidBlur");
    ComponentTypes::Add<ColorComposition>("ColorComposition");
    ComponentTypes::Add<RapidBlurEffect>("RapidBlurEffect");
    ComponentTypes::Add<PostUIColorComposition>("PostUIColorComposition");
    ComponentTypes::Add<changeColor>("changeColor");
    ComponentTypes::Add<BlitColor>("BlitColor");
    ComponentTypes::Add<BloomEffect>("BloomEffect");
    ComponentTypes::Add<CartoonOutline>("CartoonOutline");
    ComponentTypes::Add<PlanarReflection>("PlanarReflection");
    ComponentTypes::Add<ShadowCameraCtrl>("ShadowCameraCtrl");
    ComponentTypes::Add<PassHeightFogFactor>("PassHeightFogFactor");
    ComponentTypes::Add<VignetteSetting>("VignetteSetting");
}

}  // namespace

void EffectsExports::Register() {
    listComponentTypes();
    LuaBindings::Register(kExports);
}

void EffectsExports::Unregister() { LuaBindings::Unregister(kExports); }

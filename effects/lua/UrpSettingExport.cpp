/*
 * Puts the render pipeline's settings within reach of Lua. The pipeline asset and its data types
 * are registered first, then UrpSetting, whose settings are static properties backed by a getter
 * and a setter each, so scripts read and write them on the class without an instance.
 */
#include "effects/lua/UrpSettingExport.h"

#include <memory>

#include "core/lua/bind/LuaClass.h"
#include "effects/render/UrpSetting.h"
#include "engine/pipeline/PipelineAsset.h"

namespace e = engine;

namespace {

void registerAsset(lua_State* L) {
    // These two types get no members of their own. Registering them gives scripts a typed handle
    // that can be passed along, for instance to the pipeline asset's methods below.
    LuaClass<e::PostProcessData>(L, "PostProcessData").Base<e::Object>();
    LuaClass<e::RendererData>(L, "RendererData").Base<e::Object>();
    LuaClass<e::PipelineAsset>(L, "PipelineAsset")
        .Base<e::Object>()
        .Method("GetRenderData", &e::PipelineAsset::GetRenderData)
        .Method("SetForWardRendererPostProcessData", &e::PipelineAsset::SetForWardRendererPostProcessData);
}

}  // namespace

void UrpSettingExport::Register(lua_State* L) {
    registerAsset(L);
    // New returns a shared_ptr, so the instance lives as long as someone holds it. It is not
    // needed for the settings, which belong to the class: a value written anywhere is what every
    // other script reads next. Each assignment runs the C++ setter, so it can cost more than a
    // plain store.
    LuaClass<UrpSetting>(L, kName)
        .Static("New", [] { return std::make_shared<UrpSetting>(); })
        .Static("ReloadAsset", &UrpSetting::ReloadAsset)
        .Static("GetUrpAsset", &UrpSetting::GetUrpAsset)
        .StaticProperty("renderScale", &UrpSetting::renderScale, &UrpSetting::setRenderScale)
        .StaticProperty("depthRTScale", &UrpSetting::depthRTScale, &UrpSetting::setDepthRTScale)
        .StaticProperty("supportsHDR", &UrpSetting::supportsHDR, &UrpSetting::setSupportsHDR)
        .StaticProperty("supportsMainLightShadows", &UrpSetting::supportsMainLightShadows,
                        &UrpSetting::setSupportsMainLightShadows)
        .StaticProperty("supportsCameraDepthTexture", &UrpSetting::supportsCameraDepthTexture,
                        &UrpSetting::setSupportsCameraDepthTexture)
        .StaticProperty("useSRPBatcher", &UrpSetting::useSRPBatcher, &UrpSetting::setUseSRPBatcher)
        .StaticProperty("postProcessOpen", &UrpSetting::postProcessOpen, &UrpSetting::setPostProcessOpen)
        .StaticProperty("maxAdditionalLightsCount", &UrpSetting::maxAdditionalLightsCount,
                        &UrpSetting::setMaxAdditionalLightsCount)
        .StaticProperty("mainLightShadowmapResolution", &UrpSetting::mainLightShadowmapResolution,
                        &UrpSetting::setMainLightShadowmapResolution)
        .StaticProperty("shadowCascadeCount", &UrpSetting::shadowCascadeCount, &UrpSetting::setShadowCascadeCount);
}

/*
 * Fills effects components from the JSON fields of object templates. Each component type has a
 * reader that takes the component, its fields and an asset lookup, and RegisterEffectComponents
 * ties the reader to the type. The readers restore the enabled switch first and then their own
 * fields. A setting that should survive both loading and copying needs a line here and one in the
 * component's CloneOnto.
 */
#include "effects/render/EffectComponentFields.h"

#include "effects/render/CartoonOutline.h"
#include "effects/render/ColorComposition.h"
#include "effects/render/MaterialImageEffects.h"
#include "effects/render/PassHeightFogFactor.h"
#include "effects/render/PlanarReflection.h"
#include "effects/render/RapidBlur.h"
#include "effects/render/RapidBlurEffect.h"
#include "engine/templates/TemplateFields.h"

namespace {

using nlohmann::json;
using namespace engine::templatefields;
using engine::AssetType;
using engine::TemplateAssetLookup;

// Takes the same component twice, once as the behaviour that owns the enabled switch and once as
// the settings, because BlurSettings is not itself a behaviour.
void readBlur(engine::Behaviour& behaviour, BlurSettings& blur, const json& fields, const TemplateAssetLookup& assets) {
    ReadEnabled(behaviour, fields);
    // Only the name is read; BlurSettings::FindShader turns it into a shader later, so the name
    // must be in place before that call.
    Read(fields, "ShaderName", blur.ShaderName);
    Read(fields, "DownSampleNum", blur.DownSampleNum);
    Read(fields, "BlurSpreadSize", blur.BlurSpreadSize);
    Read(fields, "BlurIterations", blur.BlurIterations);
    Read(fields, "needMask", blur.needMask);
    Read(fields, "needBlack", blur.needBlack);
    // Masks are references, so they go through the asset lookup with the expected type instead of
    // being read as values.
    ReadAsset(fields, "BlurMask", AssetType::Texture, assets, blur.BlurMask);
    ReadAsset(fields, "Mask", AssetType::Texture, assets, blur.Mask);
}

// A thin wrapper, as RegisterReader is given a function for the concrete component type; the next
// one is there for the same reason.
void readRapidBlur(RapidBlur& blur, const json& fields, const TemplateAssetLookup& assets) {
    readBlur(blur, blur, fields, assets);
}

void readRapidBlurEffect(RapidBlurEffect& blur, const json& fields, const TemplateAssetLookup& assets) {
    readBlur(blur, blur, fields, assets);
}

// A template because ColorComposition has a BlitMat of its own and shares no material base class
// with the other two types.
template <class T>
void readBlitMat(T& component, const json& fields, const TemplateAssetLookup& assets) {
    ReadEnabled(component, fields);
    ReadAsset(fields, "BlitMat", AssetType::Material, assets, component.BlitMat);
}

void readBlitColor(BlitColor& component, const json& fields, const TemplateAssetLookup& assets) {
    ReadEnabled(component, fields);
    ReadAsset(fields, "combined_rt", AssetType::RenderTexture, assets, component.combined_rt);
}

// The lookup goes unnamed where a component has no assets to find; it stays in the signature so
// that all readers have the same form.
void readBloom(BloomEffect& bloom, const json& fields, const TemplateAssetLookup&) {
    ReadEnabled(bloom, fields);
    Read(fields, "EnvironmentRotateAngle", bloom.EnvironmentRotateAngle);
}

// The renderer data is not a template field: CartoonOutline::Start gets it from the pipeline
// asset.
void readOutline(CartoonOutline& outline, const json& fields, const TemplateAssetLookup&) { ReadEnabled(outline, fields); }

void readReflection(PlanarReflection& reflection, const json& fields, const TemplateAssetLookup&) {
    ReadEnabled(reflection, fields);
    Read(fields, "useReflection", reflection.useReflection);
    Read(fields, "textureSize", reflection.textureSize);
    Read(fields, "clipPlaneOffset", reflection.clipPlaneOffset);
    // Layers and direction are read as plain values, with no asset lookup.
    Read(fields, "reflectLayers", reflection.reflectLayers);
    Read(fields, "reflectDir", reflection.reflectDir);
}

// Start and end are taken as given, even when equal; FogFactors deals with a span that is too
// small.
void readFog(PassHeightFogFactor& fog, const json& fields, const TemplateAssetLookup&) {
    ReadEnabled(fog, fields);
    Read(fields, "color", fog.color);
    Read(fields, "fogIntensity", fog.fogIntensity);
    Read(fields, "heightStart", fog.heightStart);
    Read(fields, "heightEnd", fog.heightEnd);
    Read(fields, "depthStart", fog.depthStart);
    Read(fields, "depthEnd", fog.depthEnd);
}

}  // namespace

// A component type needs an entry here for its reader to be used; the three BlitMat types each
// name their own instance of the template.
void RegisterEffectComponents() {
    RegisterReader<RapidBlur>(&readRapidBlur);
    RegisterReader<RapidBlurEffect>(&readRapidBlurEffect);
    RegisterReader<ColorComposition>(&readBlitMat<ColorComposition>);
    RegisterReader<PostUIColorComposition>(&readBlitMat<PostUIColorComposition>);
    RegisterReader<changeColor>(&readBlitMat<changeColor>);
    RegisterReader<BlitColor>(&readBlitColor);
    RegisterReader<BloomEffect>(&readBloom);
    RegisterReader<CartoonOutline>(&readOutline);
    RegisterReader<PlanarReflection>(&readReflection);
    RegisterReader<PassHeightFogFactor>(&readFog);
}

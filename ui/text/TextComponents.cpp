/*
 * Connects the text components and their data assets to the template loader. Each reader takes a
 * component and the JSON fields of its template and copies the fields over by name; asset
 * references go through the lookup it is handed. RegisterTextComponents hands over the readers and
 * the two asset classes once, and has to run before a template or bundle that uses them is read.
 */
#include "ui/text/TextComponents.h"

#include "engine/bundle/DataAsset.h"
#include "engine/templates/KitComponents.h"
#include "engine/templates/TemplateFields.h"
#include "ui/text/BoldText.h"
#include "ui/text/FontData.h"
#include "ui/text/FontInit.h"
#include "ui/text/GradientText.h"
#include "ui/text/HyperlinkText.h"
#include "ui/text/IconInfoAsset.h"
#include "ui/text/ModifyUV1.h"
#include "ui/text/Outline8.h"
#include "ui/text/ShadowOutline8.h"
#include "ui/text/TextImage.h"
#include "ui/text/TextPro.h"
#include "ui/text/TextQuad.h"
#include "ui/text/TextSpacing.h"
#include "ui/text/UIShadow.h"

namespace {

using engine::TemplateAssetLookup;
using nlohmann::json;
namespace tf = engine::templatefields;

// Readers differ only in their first parameter, the component type they fill; those that load no
// asset leave the lookup unnamed to keep the common signature.
void readHyperlinkText(HyperlinkText& text, const json& fields, const TemplateAssetLookup& assets) {
    engine::ReadTextFields(text, fields, assets);
}

void readTextPro(TextPro& text, const json& fields, const TemplateAssetLookup& assets) {
    engine::ReadTextFields(text, fields, assets);
    // The shared icon table is made from the asset of the first text to build its mesh, so this
    // has to be in place by then.
    tf::ReadAsset(fields, "m_IconInfo", engine::AssetType::DataAsset, assets, text.m_IconInfo);
}

void readTextSpacing(TextSpacing& spacing, const json& fields, const TemplateAssetLookup&) {
    tf::ReadEnabled(spacing, fields);
    tf::Read(fields, "_textSpacing", spacing._textSpacing);
}

void readUIShadow(UIShadow& shadow, const json& fields, const TemplateAssetLookup&) {
    tf::ReadEnabled(shadow, fields);
    tf::Read(fields, "ShadowColor", shadow.ShadowColor);
    tf::Read(fields, "ShadowWidth", shadow.ShadowWidth);
    tf::Read(fields, "m_EffectDistance", shadow.m_EffectDistance);
}

void readShadowOutline8(ShadowOutline8& outline, const json& fields, const TemplateAssetLookup&) {
    engine::ReadShadowFields(outline, fields);
    // Goes through a local because the field is private. It starts from the current value and is
    // set only after a successful read, so a failed read leaves the default of (0, -1), and the
    // setter applies the clamp.
    engine::Vector2 second = outline.effectDistance2();
    if (tf::Read(fields, "m_EffectDistance2", second)) outline.setEffectDistance2(second);
}

void readOutline8(Outline8& outline, const json& fields, const TemplateAssetLookup&) {
    engine::ReadShadowFields(outline, fields);
}

void readBoldText(BoldText& bold, const json& fields, const TemplateAssetLookup&) { tf::ReadEnabled(bold, fields); }

void readGradientText(GradientText& gradient, const json& fields, const TemplateAssetLookup&) {
    tf::ReadEnabled(gradient, fields);
    tf::Read(fields, "topColor", gradient.topColor);
    tf::Read(fields, "bottomColor", gradient.bottomColor);
    tf::Read(fields, "m_Whole", gradient.m_Whole);
    tf::Read(fields, "m_GradientType", gradient.m_GradientType);
    tf::Read(fields, "m_Everyword", gradient.m_Everyword);
}

void readModifyUV1(ModifyUV1& modify, const json& fields, const TemplateAssetLookup&) {
    tf::ReadEnabled(modify, fields);
    tf::Read(fields, "uv1", modify.uv1);
}

void readTextQuad(TextQuad& quads, const json& fields, const TemplateAssetLookup&) {
    tf::ReadEnabled(quads, fields);
    tf::Read(fields, "FixedLineSpacing", quads.FixedLineSpacing);
}

void readTextImage(TextImage& images, const json& fields, const TemplateAssetLookup&) {
    // The nodes and the TextQuad link are made at run time by Awake and Update, so only the
    // enabled state is read.
    tf::ReadEnabled(images, fields);
}

void readFontInit(FontInit& init, const json& fields, const TemplateAssetLookup& assets) {
    tf::ReadEnabled(init, fields);
    tf::ReadAsset(fields, "fontData", engine::AssetType::DataAsset, assets, init.fontData);
}

}  // namespace

void RegisterTextComponents() {
    // A static local is initialised once, even with concurrent callers, so further calls register
    // nothing again.
    static const bool registered = [] {
        engine::RegisterKitComponents();
        // The registered name has to equal the "class" value the bundle carries for such an asset.
        engine::DataAssetClasses::Register(IconInfoAsset::kClassName, &IconInfoAsset::Read);
        engine::DataAssetClasses::Register(FontData::kClassName, &FontData::Read);
        tf::RegisterReader(&readHyperlinkText);
        tf::RegisterReader(&readTextPro);
        tf::RegisterReader(&readTextSpacing);
        tf::RegisterReader(&readUIShadow);
        tf::RegisterReader(&readShadowOutline8);
        tf::RegisterReader(&readOutline8);
        tf::RegisterReader(&readBoldText);
        tf::RegisterReader(&readGradientText);
        tf::RegisterReader(&readModifyUV1);
        tf::RegisterReader(&readTextQuad);
        tf::RegisterReader(&readTextImage);
        tf::RegisterReader(&readFontInit);
        return true;
    }();
    (void)registered;
}

#include "ui/text/TextComponents.h"

#include "engine/bundle/DataAsset.h"
#include "engine/templates/KitComponents.h"
#include "engine/templates/TemplateFields.h"
#include "ui/text/HyperlinkText.h"
#include "ui/text/IconInfoAsset.h"
#include "ui/text/TextPro.h"

namespace {

using nlohmann::json;
using engine::TemplateAssetLookup;
namespace tf = engine::templatefields;

void readHyperlinkText(HyperlinkText& text, const json& fields, const TemplateAssetLookup& assets) {
    engine::ReadTextFields(text, fields, assets);
}

void readTextPro(TextPro& text, const json& fields, const TemplateAssetLookup& assets) {
    engine::ReadTextFields(text, fields, assets);
    tf::ReadAsset(fields, "m_IconInfo", engine::AssetType::DataAsset, assets, text.m_IconInfo);
}

}  // namespace

void RegisterTextComponents() {
    static const bool registered = [] {
        engine::RegisterKitComponents();
        engine::DataAssetClasses::Register(IconInfoAsset::kClassName, &IconInfoAsset::Read);
        tf::RegisterReader(&readHyperlinkText);
        tf::RegisterReader(&readTextPro);
        return true;
    }();
    (void)registered;
}

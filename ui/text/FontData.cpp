/*
 * Builds a FontData asset from JSON fields, going from the font list down to each font's languages
 * and their fallback names. Absent lists give empty results, while a list or item of the wrong
 * JSON kind goes to tf::Reject.
 */
#include "ui/text/FontData.h"

#include "engine/templates/TemplateFields.h"

namespace tf = engine::templatefields;

namespace {

// Entries keep their order in the JSON, and repeated languages are not merged; FontInit applies
// them in turn, so the last match decides.
std::vector<FontLang> langsOf(const nlohmann::json& object) {
    std::vector<FontLang> langs;
    const nlohmann::json* list = tf::Find(object, "langs");
    if (list == nullptr) return langs;
    if (!list->is_array()) tf::Reject("langs", "a list of {\"lang\", \"fontNames\"}");
    for (const nlohmann::json& item : *list) {
        if (!item.is_object()) tf::Reject("langs", "a list of {\"lang\", \"fontNames\"}");
        FontLang lang;
        tf::Read(item, "lang", lang.lang);
        tf::Read(item, "fontNames", lang.fontNames);
        langs.push_back(std::move(lang));
    }
    return langs;
}

}  // namespace

std::shared_ptr<engine::DataAsset> FontData::Read(const std::string& name, const nlohmann::json& fields,
                                                  const engine::TemplateAssetLookup& assets) {
    auto data = std::make_shared<FontData>(name);
    const nlohmann::json* list = tf::Find(fields, "fontObjects");
    if (list == nullptr) return data;
    if (!list->is_array()) tf::Reject("fontObjects", "a list of {\"font\", \"langs\"}");
    for (const nlohmann::json& item : *list) {
        if (!item.is_object()) tf::Reject("fontObjects", "a list of {\"font\", \"langs\"}");
        FontObject object;
        // The font is resolved through the asset lookup rather than read as a value; FontInit
        // skips an entry whose font is null.
        tf::ReadAsset(item, "font", engine::AssetType::Font, assets, object.font);
        object.langs = langsOf(item);
        data->fontObjects.push_back(std::move(object));
    }
    return data;
}

/*
 * Keeps a list of named icons with position and size, filled from JSON fields and updated by name
 * or read by index. An absent list gives an asset without icons.
 */
#include "ui/text/IconInfoAsset.h"

#include "engine/templates/TemplateFields.h"

namespace tf = engine::templatefields;

// The name is the key and is left unchanged; only the first entry with it is updated, and false
// tells AddOrUpdateIconInfo to add a new one.
bool IconInfoAsset::ResetIconInfo(const InfoObject& info) {
    for (InfoObject& entry : m_IconInfo) {
        if (entry.name != info.name) continue;
        entry.x = info.x;
        entry.y = info.y;
        entry.size = info.size;
        return true;
    }
    return false;
}

void IconInfoAsset::AddOrUpdateIconInfo(const InfoObject& info) {
    if (!ResetIconInfo(info)) AddIconInfo(info);
}

// Returns a pointer to the stored entry, not a copy, so later updates show through it; a negative
// or too large index gives null.
const InfoObject* IconInfoAsset::GetIconInfoByIndex(int index) const {
    if (index < 0 || index >= GetCount()) return nullptr;
    return &m_IconInfo[static_cast<size_t>(index)];
}

std::shared_ptr<engine::DataAsset> IconInfoAsset::Read(const std::string& name, const nlohmann::json& fields,
                                                       const engine::TemplateAssetLookup&) {
    auto asset = std::make_shared<IconInfoAsset>(name);
    const nlohmann::json* list = tf::Find(fields, "m_IconInfo");
    if (list == nullptr) return asset;
    if (!list->is_array()) tf::Reject("m_IconInfo", "a list of icons");
    for (const nlohmann::json& item : *list) {
        if (!item.is_object()) tf::Reject("m_IconInfo", "a list of {\"name\", \"x\", \"y\", \"size\"}");
        InfoObject info;
        tf::Read(item, "name", info.name);
        tf::Read(item, "x", info.x);
        tf::Read(item, "y", info.y);
        tf::Read(item, "size", info.size);
        // Icons are added without the name lookup that AddOrUpdateIconInfo does.
        asset->AddIconInfo(info);
    }
    return asset;
}

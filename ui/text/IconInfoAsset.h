#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/bundle/DataAsset.h"

// One inline icon: its name in the markup [img=NAME] and its square in the icon atlas, in the
// units the icon material expects.
struct InfoObject {
    std::string name;
    float x = 0;
    float y = 0;
    float size = 0;
};

// The list of icons a rich text draws from, made in the editor. In a bundle it is the data asset
// {"class": "IconInfoAsset", "fields": {"m_IconInfo": [{"name": ..., "x": ..., "y": ..., "size": ...}]}}.
class IconInfoAsset : public engine::DataAsset {
public:
    static constexpr const char* kClassName = "IconInfoAsset";
    explicit IconInfoAsset(std::string name = "IconInfoAsset") : DataAsset(std::move(name)) {}

    std::vector<InfoObject> m_IconInfo;

    void Clear() { m_IconInfo.clear(); }
    void AddIconInfo(const InfoObject& info) { m_IconInfo.push_back(info); }
    // Copies the atlas square into the first entry of that name; false when there is none.
    bool ResetIconInfo(const InfoObject& info);
    void AddOrUpdateIconInfo(const InfoObject& info);
    int GetCount() const { return static_cast<int>(m_IconInfo.size()); }
    // Null for an index outside the list.
    const InfoObject* GetIconInfoByIndex(int index) const;

    // The data-asset reader of the class.
    static std::shared_ptr<engine::DataAsset> Read(const std::string& name, const nlohmann::json& fields,
                                                   const engine::TemplateAssetLookup& assets);

protected:
    void FreeData() override { m_IconInfo = {}; }
};

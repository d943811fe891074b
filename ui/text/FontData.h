#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/bundle/DataAsset.h"
#include "engine/bundle/RenderAssets.h"

// The device fonts one game font falls back to for glyphs it lacks, in one language.
struct FontLang {
    std::string lang;
    std::vector<std::string> fontNames;
};

struct FontObject {
    std::shared_ptr<engine::Font> font;
    std::vector<FontLang> langs;
};

// Per font and per language, the names of its fallback device fonts. In a bundle it is the data
// asset {"class": "FontData", "fields": {"fontObjects": [{"font": {"asset": ..., "kind": "Font"},
// "langs": [{"lang": "th", "fontNames": ["..."]}]}]}}, its fonts in the same bundle.
class FontData : public engine::DataAsset {
public:
    static constexpr const char* kClassName = "FontData";
    explicit FontData(std::string name = "FontData") : DataAsset(std::move(name)) {}

    std::vector<FontObject> fontObjects;

    static std::shared_ptr<engine::DataAsset> Read(const std::string& name, const nlohmann::json& fields,
                                                   const engine::TemplateAssetLookup& assets);

protected:
    void FreeData() override { fontObjects = {}; }
};

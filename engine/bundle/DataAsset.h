#pragma once
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/bundle/Asset.h"
#include "engine/bundle/AssetPayload.h"
#include "engine/templates/ComponentRegistry.h"

namespace engine {

// A record of fields made in the editor (lists of icons, fonts per language, ...), stored in a
// bundle as the JSON object {"class": "<class name>", "fields": {...}}. The code that uses a
// class registers how to read it; its fields may refer to other assets of the same bundle as
// template fields do.
class DataAsset : public Asset {
public:
    using Asset::Asset;
    const AssetType& type() const override { return AssetType::DataAsset; }
};

class DataAssetClasses {
public:
    // Reads the fields into a new asset of that name; throws std::invalid_argument for a field of
    // the wrong shape.
    using Reader = std::function<std::shared_ptr<DataAsset>(const std::string& name, const nlohmann::json& fields,
                                                            const TemplateAssetLookup& assets)>;

    // A second registration of a class replaces the first.
    static void Register(std::string_view className, Reader reader);
    // Null, with the reason in whyNot, for a payload that is not such an object or names a class
    // nobody registered.
    static std::shared_ptr<Asset> Decode(const std::string& name, std::span<const std::uint8_t> payload,
                                         const BundleAssets& bundle, std::string* whyNot);
    // The class a payload names; empty when it names none.
    static std::string ClassOf(std::span<const std::uint8_t> payload);
};

}  // namespace engine

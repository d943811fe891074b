#pragma once
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/templates/ComponentRegistry.h"

namespace engine {

class Asset;
class AssetType;

// Readers for the component fields of a template. Each returns whether the key was there; a
// missing key leaves the value as the component had it, and a value of another shape throws
// std::invalid_argument naming the field.
namespace templatefields {

bool Read(const nlohmann::json& fields, std::string_view key, int& out);
bool Read(const nlohmann::json& fields, std::string_view key, bool& out);
bool Read(const nlohmann::json& fields, std::string_view key, std::string& out);
bool Read(const nlohmann::json& fields, std::string_view key, float& out);
// A colour is [r, g, b] or [r, g, b, a].
bool Read(const nlohmann::json& fields, std::string_view key, Color& out);
// Vectors are arrays of two, three or four numbers: [x, y], [x, y, z], [x, y, z, w].
bool Read(const nlohmann::json& fields, std::string_view key, Vector2& out);
bool Read(const nlohmann::json& fields, std::string_view key, Vector3& out);
bool Read(const nlohmann::json& fields, std::string_view key, Vector4& out);
// A list of numbers, any length.
bool Read(const nlohmann::json& fields, std::string_view key, std::vector<float>& out);
// A list of strings, any length.
bool Read(const nlohmann::json& fields, std::string_view key, std::vector<std::string>& out);
// An enum is its number.
template <class E>
    requires std::is_enum_v<E>
bool Read(const nlohmann::json& fields, std::string_view key, E& out) {
    int number = static_cast<int>(out);
    if (!Read(fields, key, number)) return false;
    out = static_cast<E>(number);
    return true;
}

// A reference {"asset": "<name>", "kind": "<kind name>"} (or JSON null). The kind must be
// `expected` or a kind below it. An asset the lookup does not find reads null, as a reference
// into a bundle that is not there would.
std::shared_ptr<Asset> ResolveReference(const nlohmann::json& reference, std::string_view key,
                                        const AssetType& expected, const TemplateAssetLookup& assets);
bool ReadAsset(const nlohmann::json& fields, std::string_view key, const AssetType& expected,
               const TemplateAssetLookup& assets, std::shared_ptr<Asset>& out);

template <class T>
bool ReadAsset(const nlohmann::json& fields, std::string_view key, const AssetType& expected,
               const TemplateAssetLookup& assets, std::shared_ptr<T>& out) {
    std::shared_ptr<Asset> asset;
    if (!ReadAsset(fields, key, expected, assets, asset)) return false;
    out = std::dynamic_pointer_cast<T>(std::move(asset));
    return true;
}

// Registers a reader of T's fields: a function taking the component, its fields and the lookup.
template <class T>
void RegisterReader(void (*read)(T&, const nlohmann::json&, const TemplateAssetLookup&)) {
    ComponentRegistry::Register<T>([read](Component& component, const nlohmann::json& fields, const TemplateAssetLookup& assets) {
        read(static_cast<T&>(component), fields, assets);
    });
}
// The "enabled" switch every behaviour's fields may carry.
void ReadEnabled(Behaviour& behaviour, const nlohmann::json& fields);

// The field's value when the key is there; null when it is not.
const nlohmann::json* Find(const nlohmann::json& fields, std::string_view key);
[[noreturn]] void Reject(std::string_view key, std::string_view wanted);

}  // namespace templatefields
}  // namespace engine

/*
 * Turns the JSON fields of a template component into typed values. The readers here share one
 * path: Find looks up the key, a missing key returns false with the output untouched, and a value
 * of the wrong shape goes to Reject, which throws. Values are checked completely before the output
 * is written, so a rejected field keeps its old value. Asset references also pass a kind check
 * before the caller's lookup is asked for the asset.
 */
#include "engine/templates/TemplateFields.h"

#include <array>
#include <limits>
#include <stdexcept>
#include <utility>

#include "engine/bundle/Asset.h"
#include "engine/bundle/AssetType.h"

namespace engine::templatefields {

// Null fields count as an empty object, so a component may be given without any. A key whose value
// is JSON null is still found: an int reader then rejects it, while ReadAsset takes it as a null
// reference. The pointer refers into fields and is valid only as long as that JSON is neither
// changed nor destroyed.
const nlohmann::json* Find(const nlohmann::json& fields, std::string_view key) {
    if (fields.is_null()) return nullptr;
    if (!fields.is_object()) throw std::invalid_argument("component fields are not a JSON object");
    const auto found = fields.find(std::string(key));
    return found == fields.end() ? nullptr : &*found;
}

// The wanted text completes the sentence "field 'x' is not ...", so callers pass a noun phrase
// such as "an integer". It never returns, which lets callers use the value straight after their
// check.
void Reject(std::string_view key, std::string_view wanted) {
    throw std::invalid_argument("field '" + std::string(key) + "' is not " + std::string(wanted));
}

bool Read(const nlohmann::json& fields, std::string_view key, int& out) {
    const nlohmann::json* value = Find(fields, key);
    if (value == nullptr) return false;
    if (!value->is_number_integer()) Reject(key, "an integer");
    // Read in a wider type first, so that 2147483648 is rejected instead of wrapping to a negative
    // int. A number written as 3.0 is a float in JSON terms and has already failed the integer
    // check.
    const auto number = value->get<long long>();
    if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max())
        Reject(key, "a 32-bit integer");
    out = static_cast<int>(number);
    return true;
}

// The setter is called only when the key is there, so a template that leaves it out causes no call
// at all.
void ReadEnabled(Behaviour& behaviour, const nlohmann::json& fields) {
    bool enabled = behaviour.enabled();
    if (Read(fields, "enabled", enabled)) behaviour.setEnabled(enabled);
}

bool Read(const nlohmann::json& fields, std::string_view key, float& out) {
    const nlohmann::json* value = Find(fields, key);
    if (value == nullptr) return false;
    if (!value->is_number()) Reject(key, "a number");
    out = value->get<float>();
    return true;
}

bool Read(const nlohmann::json& fields, std::string_view key, Color& out) {
    const nlohmann::json* value = Find(fields, key);
    if (value == nullptr) return false;
    if (!value->is_array() || value->size() < 3 || value->size() > 4) Reject(key, "a colour [r, g, b] or [r, g, b, a]");
    // Alpha starts at 1, so [0.2, 0.4, 0.6] gives an opaque colour.
    float channels[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < value->size(); ++i) {
        if (!(*value)[i].is_number()) Reject(key, "a colour [r, g, b] or [r, g, b, a]");
        channels[i] = (*value)[i].get<float>();
    }
    out = {channels[0], channels[1], channels[2], channels[3]};
    return true;
}

namespace {

// The numbers of an array of exactly `count` numbers.
template <size_t N>
std::array<float, N> numbers(const nlohmann::json& value, std::string_view key, std::string_view wanted) {
    // The length must match exactly: a vector of three numbers is rejected where two are wanted,
    // not cut short.
    if (!value.is_array() || value.size() != N) Reject(key, wanted);
    std::array<float, N> out{};
    for (size_t i = 0; i < N; ++i) {
        if (!value[i].is_number()) Reject(key, wanted);
        out[i] = value[i].get<float>();
    }
    return out;
}

// A list of any length whose items all pass `fits`; the list stays as it was when one does not.
template <class T>
bool readList(const nlohmann::json& fields, std::string_view key, std::vector<T>& out,
              bool (nlohmann::json::*fits)() const noexcept, std::string_view wanted) {
    const nlohmann::json* value = Find(fields, key);
    if (value == nullptr) return false;
    if (!value->is_array()) Reject(key, wanted);
    // Items are collected apart and moved over at the end. The result replaces the old list rather
    // than adding to it, and an empty array gives an empty list.
    std::vector<T> read;
    for (const auto& item : *value) {
        if (!(item.*fits)()) Reject(key, wanted);
        read.push_back(item.get<T>());
    }
    out = std::move(read);
    return true;
}

}  // namespace

bool Read(const nlohmann::json& fields, std::string_view key, Vector2& out) {
    const nlohmann::json* value = Find(fields, key);
    if (value == nullptr) return false;
    const auto v = numbers<2>(*value, key, "a vector [x, y]");
    out = {v[0], v[1]};
    return true;
}

bool Read(const nlohmann::json& fields, std::string_view key, Vector3& out) {
    const nlohmann::json* value = Find(fields, key);
    if (value == nullptr) return false;
    const auto v = numbers<3>(*value, key, "a vector [x, y, z]");
    out = {v[0], v[1], v[2]};
    return true;
}

bool Read(const nlohmann::json& fields, std::string_view key, Vector4& out) {
    const nlohmann::json* value = Find(fields, key);
    if (value == nullptr) return false;
    const auto v = numbers<4>(*value, key, "a vector [x, y, z, w]");
    out = {v[0], v[1], v[2], v[3]};
    return true;
}

// The check admits integers as well as floats, so [1, 2.5] is a valid list.
bool Read(const nlohmann::json& fields, std::string_view key, std::vector<float>& out) {
    return readList(fields, key, out, &nlohmann::json::is_number, "a list of numbers");
}

bool Read(const nlohmann::json& fields, std::string_view key, std::vector<std::string>& out) {
    return readList(fields, key, out, &nlohmann::json::is_string, "a list of strings");
}

bool Read(const nlohmann::json& fields, std::string_view key, bool& out) {
    const nlohmann::json* value = Find(fields, key);
    if (value == nullptr) return false;
    if (!value->is_boolean()) Reject(key, "true or false");
    out = value->get<bool>();
    return true;
}

bool Read(const nlohmann::json& fields, std::string_view key, std::string& out) {
    const nlohmann::json* value = Find(fields, key);
    if (value == nullptr) return false;
    if (!value->is_string()) Reject(key, "a string");
    out = value->get<std::string>();
    return true;
}

// Three cases give null without an error: a JSON null, an empty lookup function, and a lookup that
// returns null. A malformed reference or a wrong kind throws, even when there is no lookup to ask.
std::shared_ptr<Asset> ResolveReference(const nlohmann::json& reference, std::string_view key,
                                        const AssetType& expected, const TemplateAssetLookup& assets) {
    if (reference.is_null()) return nullptr;
    const bool shaped = reference.is_object() && reference.contains("asset") && reference["asset"].is_string() &&
                        reference.contains("kind") && reference["kind"].is_string();
    if (!shaped) Reject(key, "a reference {\"asset\": name, \"kind\": kind}");
    const std::string kindName = reference["kind"].get<std::string>();
    const AssetType* kind = AssetType::Find(kindName);
    // An unknown kind name and a known kind outside the expected one fail alike. The message
    // quotes the name from the template to tell them apart.
    if (kind == nullptr || !kind->IsA(expected))
        Reject(key, "a reference to a kind of " + std::string(expected.name()) + " (it names '" + kindName + "')");
    // The lookup receives the kind the reference names, which may be narrower than the expected
    // one.
    return assets ? assets(reference["asset"].get<std::string>(), *kind) : nullptr;
}

// A present key always overwrites out, with null if the reference resolves to nothing; only a
// missing key keeps the component's asset.
bool ReadAsset(const nlohmann::json& fields, std::string_view key, const AssetType& expected,
               const TemplateAssetLookup& assets, std::shared_ptr<Asset>& out) {
    const nlohmann::json* value = Find(fields, key);
    if (value == nullptr) return false;
    out = ResolveReference(*value, key, expected, assets);
    return true;
}

}  // namespace engine::templatefields

/*
 * Turns the JSON payload of a data asset into an object by handing its fields to the reader
 * registered for the class it names. Readers sit in one process-wide table that Register fills and
 * Decode searches, so a class must be registered before a payload naming it is decoded. Decode
 * reports a refusal as null plus a reason, while ClassOf only peeks at the name and needs no
 * registration.
 */
#include "engine/bundle/DataAsset.h"

#include <map>
#include <optional>
#include <stdexcept>

namespace engine {
namespace {

// Built on first use, so a Register call made during static initialisation already finds a
// constructed table.
std::map<std::string, DataAssetClasses::Reader, std::less<>>& readers() {
    static std::map<std::string, DataAssetClasses::Reader, std::less<>> table;
    return table;
}

nlohmann::json parse(std::span<const std::uint8_t> payload) {
    // The last argument turns parse exceptions off: malformed text gives a discarded value, which
    // classNameOf rejects as not an object.
    return nlohmann::json::parse(payload.begin(), payload.end(), nullptr, false);
}

// The class a parsed payload names; nothing when it is not an object naming one.
std::optional<std::string> classNameOf(const nlohmann::json& root) {
    if (!root.is_object() || !root.contains("class") || !root["class"].is_string()) return std::nullopt;
    return root["class"].get<std::string>();
}

}  // namespace

void DataAssetClasses::Register(std::string_view className, Reader reader) {
    readers()[std::string(className)] = std::move(reader);
}

std::string DataAssetClasses::ClassOf(std::span<const std::uint8_t> payload) {
    return classNameOf(parse(payload)).value_or("");
}

std::shared_ptr<Asset> DataAssetClasses::Decode(const std::string& name, std::span<const std::uint8_t> payload,
                                                const BundleAssets& bundle, std::string* whyNot) {
    auto fail = [whyNot](std::string why) -> std::shared_ptr<Asset> {
        if (whyNot) *whyNot = std::move(why);
        return nullptr;
    };
    const nlohmann::json root = parse(payload);
    const std::optional<std::string> named = classNameOf(root);
    if (!named) return fail("data asset payload must be {\"class\": name, \"fields\": {...}}");
    const std::string& className = *named;
    const auto found = readers().find(className);
    if (found == readers().end()) return fail("data asset class '" + className + "' is not known");
    // Absent fields count as an empty object, so {"class": "X"} still reaches its reader.
    const nlohmann::json fields = root.value("fields", nlohmann::json::object());
    if (!fields.is_object()) return fail("data asset '" + name + "': \"fields\" must be an object");
    const TemplateAssetLookup lookup = bundle.find ? TemplateAssetLookup(bundle.find) : TemplateAssetLookup();
    try {
        std::shared_ptr<DataAsset> asset = found->second(name, fields, lookup);
        if (!asset) return fail("data asset '" + name + "' of class '" + className + "' was not made");
        return asset;
    } catch (const std::invalid_argument& bad) {
        return fail("data asset '" + name + "': " + bad.what());
    }
}

}  // namespace engine

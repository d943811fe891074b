/*
 * Builds a name-to-sprite table from a JSON list and answers lookups from it. Decode resolves each
 * listed name through the bundle and is all or nothing: the first bad entry abandons the atlas.
 * Encode writes the payload shape that Decode reads.
 */
#include "engine/canvas/SpriteAtlas.h"

#include <nlohmann/json.hpp>

namespace engine {

const AssetType& SpriteAtlas::type() const { return AssetType::SpriteAtlas; }

std::shared_ptr<Sprite> SpriteAtlas::GetSprite(const std::string& name) const {
    const auto found = sprites_.find(name);
    return found == sprites_.end() ? nullptr : found->second;
}

std::shared_ptr<SpriteAtlas> SpriteAtlas::Decode(const std::string& name, std::span<const std::uint8_t> payload,
                                                 const BundleAssets& bundle, std::string* whyNot) {
    const auto fail = [whyNot](std::string why) -> std::shared_ptr<SpriteAtlas> {
        if (whyNot) *whyNot = std::move(why);
        return nullptr;
    };
    // Exceptions are turned off here, so malformed text yields a discarded value that fails the
    // object test below.
    const auto json = nlohmann::json::parse(payload.begin(), payload.end(), nullptr, false);
    // The order matters: on a const json object, operator[] requires the key to exist, so
    // `contains` must come first.
    if (!json.is_object() || !json.contains("sprites") || !json["sprites"].is_array())
        return fail("sprite atlas payload is not {\"sprites\": [names]}");
    std::map<std::string, std::shared_ptr<Sprite>> found;
    for (const auto& entry : json["sprites"]) {
        if (!entry.is_string()) return fail("sprite atlas lists a sprite name that is not a string");
        const std::string spriteName = entry.get<std::string>();
        // An unset `find`, a missing asset and an asset of another type all end up as null here
        // and fail alike.
        auto sprite = bundle.find ? std::dynamic_pointer_cast<Sprite>(bundle.find(spriteName, AssetType::Sprite)) : nullptr;
        if (!sprite) return fail("sprite atlas lists sprite '" + spriteName + "', which the bundle does not hold");
        found.insert_or_assign(spriteName, std::move(sprite));
    }
    return std::make_shared<SpriteAtlas>(name, std::move(found));
}

std::vector<std::uint8_t> SpriteAtlas::Encode(const std::vector<std::string>& spriteNames) {
    // The inner braces form a key-value pair, which the library turns into an object. dump throws
    // on names that are not valid UTF-8.
    const std::string text = nlohmann::json{{"sprites", spriteNames}}.dump();
    return {text.begin(), text.end()};
}

std::vector<std::shared_ptr<Sprite>> SpriteAtlas::GetSprites() const {
    std::vector<std::shared_ptr<Sprite>> all;
    all.reserve(sprites_.size());
    // Map order makes the result sorted by name, not in payload order.
    for (const auto& [name, sprite] : sprites_) all.push_back(sprite);
    return all;
}

}  // namespace engine

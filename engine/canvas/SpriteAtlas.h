#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/bundle/Asset.h"
#include "engine/bundle/AssetPayload.h"

namespace engine {

// The canvas kit's atlas asset: sprites of the same bundle under the names its payload lists.
// Names are matched exactly as listed, so scripts can ask with the names the artists gave.
class SpriteAtlas : public Asset {
public:
    SpriteAtlas(std::string name, std::map<std::string, std::shared_ptr<Sprite>> sprites)
        : Asset(std::move(name)), sprites_(std::move(sprites)) {}
    const AssetType& type() const override;

    // Null for a name the atlas does not list.
    std::shared_ptr<Sprite> GetSprite(const std::string& name) const;
    int spriteCount() const { return static_cast<int>(sprites_.size()); }
    // Every sprite the atlas lists, by name.
    std::vector<std::shared_ptr<Sprite>> GetSprites() const;

    // The payload is JSON {"sprites": ["<sprite asset name>", ...]}; a later duplicate name
    // replaces an earlier one. Null, with the reason, for a payload of another shape or a
    // sprite the bundle does not hold.
    static std::shared_ptr<SpriteAtlas> Decode(const std::string& name, std::span<const std::uint8_t> payload,
                                               const BundleAssets& bundle, std::string* whyNot);
    static std::vector<std::uint8_t> Encode(const std::vector<std::string>& spriteNames);

private:
    void FreeData() override { sprites_.clear(); }
    std::map<std::string, std::shared_ptr<Sprite>> sprites_;
};

}  // namespace engine

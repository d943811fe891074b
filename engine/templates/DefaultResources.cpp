/*
 * Supplies the built-in resources as a table of paths and factory functions, so nothing is built
 * until a factory is called. The two templates go through the same JSON route as other templates,
 * which needs their component types in the registry first; the texture is made directly from
 * bytes.
 */
#include "engine/templates/DefaultResources.h"

#include <nlohmann/json.hpp>

#include "engine/bundle/Asset.h"
#include "engine/services/Debug.h"
#include "engine/templates/GameObjectTemplate.h"
#include "engine/templates/KitComponents.h"

namespace engine {
namespace {

// Templates made here refer only to other built-ins. Their components come from the UI kits,
// registered here in case the game has not done it yet.
std::shared_ptr<Asset> builtinTemplate(const std::string& path, const char* json) {
    RegisterKitComponents();
    const auto lookup = [](const std::string& name, const AssetType& kind) {
        // Load returns a more general object, so the cast gives null for a result that is not an
        // asset.
        return std::dynamic_pointer_cast<Asset>(Resources::Load(name, kind));
    };
    std::string why;
    // The template is named after the last part of its path: "DefaultRes/loading" gives "loading".
    // A path without a slash is used whole, since npos + 1 wraps to 0.
    auto made = GameObjectTemplate::FromJson(path.substr(path.rfind('/') + 1), nlohmann::json::parse(json), lookup, &why);
    if (!made) Debug::LogError("Resources: built-in template '" + path + "': " + why);
    return made;
}

std::shared_ptr<Asset> loadingSprite() {
    return builtinTemplate(DefaultResources::kLoading,
                           R"({"name": "loading",
                               "components": [{"type": "SpriteWidget", "fields": {"width": 64, "height": 64}}]})");
}

std::shared_ptr<Asset> loadingImage() {
    // "rect" has to be true here, because the template builder rejects "sizeDelta" on an object
    // without a rect transform.
    return builtinTemplate(DefaultResources::kDefaultLoading,
                           R"({"name": "default_loading", "rect": true, "sizeDelta": [64, 64],
                               "components": [{"type": "Image"}]})");
}

std::shared_ptr<Asset> whiteTexture() {
    // Four bytes for each of the 2 x 2 pixels, 16 in all, each at its maximum.
    return std::make_shared<Texture2D>("DefaultTexture", 2, 2, std::vector<std::uint8_t>(2 * 2 * 4, 0xff));
}

}  // namespace

std::vector<std::pair<std::string, Resources::BuiltinFactory>> DefaultResources::Factories() {
    return {{kLoading, loadingSprite}, {kDefaultLoading, loadingImage}, {kDefaultTexture, whiteTexture}};
}

}  // namespace engine

/*
 * Turns a bundle's JSON payload into a scene asset with one template tree per root. Decoding is
 * all or nothing: the first bad field or root ends it, and the trees built so far are released.
 */
#include "engine/bundle/SceneAsset.h"

#include <string_view>

namespace engine {
namespace {

std::shared_ptr<SceneAsset> fail(std::string* whyNot, std::string reason) {
    if (whyNot) *whyNot = std::move(reason);
    return nullptr;
}

}  // namespace

std::shared_ptr<SceneAsset> SceneAsset::Decode(const std::string& name, std::span<const std::uint8_t> payload,
                                               const TemplateAssetLookup& assets, std::string* whyNot) {
    const std::string_view text(reinterpret_cast<const char*>(payload.data()), payload.size());
    // With exceptions off, malformed text yields a discarded value, which is not an object, so the
    // next check catches both cases.
    const nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
    if (!root.is_object()) return fail(whyNot, "a scene must be a JSON object");
    const nlohmann::json sceneName = root.value("name", nlohmann::json(name));
    if (!sceneName.is_string() || sceneName.get<std::string>().empty())
        return fail(whyNot, "a scene's \"name\" must be a non-empty string");
    const nlohmann::json nodes = root.value("roots", nlohmann::json::array());
    if (!nodes.is_array()) return fail(whyNot, "a scene's \"roots\" must be an array of template nodes");
    std::vector<std::shared_ptr<GameObjectTemplate>> roots;
    for (const nlohmann::json& node : nodes) {
        std::string why;
        auto tree = GameObjectTemplate::FromJson("GameObject", node, assets, &why);
        // The count of finished roots gives a position starting at one: after two good roots, a
        // failure reads "root 3".
        if (!tree) return fail(whyNot, "root " + std::to_string(roots.size() + 1) + ": " + why);
        roots.push_back(std::move(tree));
    }
    return std::make_shared<SceneAsset>(name, sceneName.get<std::string>(), std::move(roots));
}

void SceneAsset::FreeData() {
    // Destroy runs while roots_ still owns the trees, so other holders also see them as destroyed.
    for (const auto& tree : roots_) Object::Destroy(tree.get());
    roots_.clear();
}

}  // namespace engine

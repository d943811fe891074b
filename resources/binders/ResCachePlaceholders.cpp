/*
 * Shows and removes loading placeholders on widgets and canvas rects, and caches the built-in
 * assets they are made from. A placeholder is an ordinary direct child recognised only by its
 * name: the add calls look for it first so that there is one at a time, and the remove calls find
 * it the same way. Templates come through LoadDefaultAsset, which asks the engine once per kind
 * and path and keeps the answer.
 */
#include <cmath>

#include "engine/bundle/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/templates/GameObjectTemplate.h"
#include "engine/widgets/Widget.h"
#include "engine/widgets/WidgetKit.h"
#include "resources/binders/ResCache.h"

namespace {

// Looks at direct children only and returns the first living one with the name. The IsAlive test
// keeps a destroyed child that is still listed from counting as a match.
engine::GameObject* DirectChild(engine::Transform* parent, const std::string& name) {
    if (!parent) return nullptr;
    for (int i = 0; i < parent->childCount(); ++i) {
        engine::Transform* child = parent->GetChild(i);
        if (child && engine::IsAlive(child->gameObject()) && child->gameObject()->name() == name) return child->gameObject();
    }
    return nullptr;
}

// A copy of a built-in template as a child of parent, named name; null when the built-in is missing.
engine::GameObject* AddPlaceholder(engine::GameObject& parent, const char* templatePath, const char* name) {
    // A built-in of another type fails this cast and is treated like a missing one: no child is
    // added.
    const auto source = std::dynamic_pointer_cast<engine::GameObjectTemplate>(
        ResCache::LoadDefaultAsset(templatePath, engine::AssetType::GameObject));
    engine::GameObject* root = source ? source->root() : nullptr;
    engine::GameObject* child = root ? engine::WidgetKit::AddChild(parent, *root) : nullptr;
    // The name is the only mark the find functions go by. Without it each add would stack another
    // placeholder and remove would find none.
    if (child) child->setName(name);
    return child;
}

// Where the widget's centre lies from its own position, for its pivot.
engine::Vector2 CentreOffset(const engine::Widget& widget) {
    // Halves are rounded down to whole units: a width of 101 gives 50, not 50.5. With a height of
    // 60 and pivot TopLeft the offset is (50, -30), since y grows upwards and the centre lies
    // below the top edge.
    const float w2 = std::floor(widget.width / 2.0f);
    const float h2 = std::floor(widget.height / 2.0f);
    using P = engine::WidgetPivot;
    switch (widget.pivot) {
        case P::TopLeft: return {w2, -h2};
        case P::Top: return {0, -h2};
        case P::TopRight: return {-w2, -h2};
        case P::Left: return {w2, 0};
        case P::Center: return {0, 0};
        case P::Right: return {-w2, 0};
        case P::BottomLeft: return {w2, h2};
        case P::Bottom: return {0, h2};
        case P::BottomRight: return {-w2, h2};
    }
    return {0, 0};
}

void Remove(engine::GameObject* placeholder) {
    if (placeholder) engine::Object::Destroy(placeholder);
}

}  // namespace

// Does nothing when a placeholder is already there, so a second call does not change the first
// one's offset, scale or depth.
void ResCache::AddLoadingSprite(engine::Widget* widget, int depth, int offsetX, int offsetY, float scale) {
    if (!engine::IsAlive(widget) || FindLoadingSprite(widget)) return;
    engine::GameObject* child = AddPlaceholder(*widget->gameObject(), kLoadingSpriteTemplate, kLoadingSpriteName);
    if (!child) return;
    const engine::Vector2 centre = CentreOffset(*widget);
    const float z = widget->transform()->localPosition().z;
    // The offset counts from the widget's centre, whatever its pivot. For a 100 by 60 widget with
    // pivot TopLeft, offsetX 5 and offsetY 0 give x 55 and y -30.
    child->transform()->setLocalPosition({centre.x + offsetX, centre.y + offsetY, z});
    child->transform()->setLocalScale({scale, scale, 1});
    // Depth 0 means one above the widget, so a widget at depth 7 gets its placeholder at 8. A
    // literal depth of 0 therefore cannot be asked for.
    if (auto* placeholder = child->GetComponent<engine::Widget>()) placeholder->depth = depth != 0 ? depth : widget->depth + 1;
}

void ResCache::RemoveLoadingSprite(engine::Widget* widget) { Remove(FindLoadingSprite(widget)); }

// The canvas variant has no pivot correction and no depth: the offset is used directly as the
// child's local position.
void ResCache::AddLoadingImage(engine::RectTransform* rect, int offsetX, int offsetY, float scale) {
    if (!engine::IsAlive(rect) || FindLoadingImage(rect)) return;
    engine::GameObject* child = AddPlaceholder(*rect->gameObject(), kLoadingImageTemplate, kLoadingImageName);
    if (!child) return;
    child->transform()->setLocalPosition({static_cast<float>(offsetX), static_cast<float>(offsetY), rect->localPosition().z});
    child->transform()->setLocalScale({scale, scale, 1});
}

void ResCache::RemoveLoadingImage(engine::RectTransform* rect) { Remove(FindLoadingImage(rect)); }

// A widget that is no longer alive gives null, which makes the matching remove call do nothing.
engine::GameObject* ResCache::FindLoadingSprite(engine::Widget* widget) {
    return engine::IsAlive(widget) ? DirectChild(widget->transform(), kLoadingSpriteName) : nullptr;
}

engine::GameObject* ResCache::FindLoadingImage(engine::RectTransform* rect) {
    return engine::IsAlive(rect) ? DirectChild(rect, kLoadingImageName) : nullptr;
}

// A miss is remembered too: a missing built-in is not looked up again.
ResCache::Object ResCache::LoadDefaultAsset(const std::string& path, const engine::AssetType& kind) {
    // The key is the address of the AssetType, not its content, so callers must pass the shared
    // constants; a copy would start a cache of its own.
    auto& byPath = _defaultRes[&kind];
    const auto found = byPath.find(path);
    if (found != byPath.end()) return found->second;
    Object loaded = engine::Resources::Load(path, kind);
    byPath.emplace(path, loaded);
    return loaded;
}

// Kept apart from the single-asset cache, so loading a path one way does not fill the other. An
// empty result is stored as well, and callers get their own copy of the list.
std::vector<ResCache::Object> ResCache::LoadDefaultAllAssets(const std::string& path, const engine::AssetType& kind) {
    auto& byPath = _defaultAllRes[&kind];
    const auto found = byPath.find(path);
    if (found != byPath.end()) return found->second;
    std::vector<Object> loaded = engine::Resources::LoadAll(path, kind);
    byPath.emplace(path, loaded);
    return loaded;
}

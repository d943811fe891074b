/*
 * Keeps a pool of child images in step with the quads of the neighbouring TextQuad. A mesh change
 * only sets IsDirty; the next Update switches all pooled images off, walks the quads and gives a
 * pooled image to each that names a sprite. Atlas and sprite names are unquoted and checked before
 * ResCache is asked for the picture.
 */
#include "ui/text/TextImage.h"

#include <algorithm>
#include <string>

#include "engine/package/RelativePath.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/services/Debug.h"
#include "resources/binders/ResCache.h"
#include "ui/text/TextQuad.h"

namespace {

// Tag values come with the text, which may come from other players: only plain relative names
// reach the resource lookup.
bool plainName(std::string_view name) {
    // 'ui/icons' passes this test; a blank, a dash, a colon or a backslash fails it.
    const bool plainCharacters = std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '/' ||
               c == '.';
    });
    return plainCharacters && engine::IsPlainRelativePath(name);
}

std::string unquoted(const std::string& value) {
    std::string out = value;
    std::erase(out, '\'');
    return out;
}

}  // namespace

void TextImage::Awake() {
    m_TextQuad = gameObject()->GetComponent<TextQuad>();
    if (TextQuad* quads = m_TextQuad.get()) {
        // Holds a Ref rather than the bare pointer, so a call after the component is destroyed
        // finds null and does nothing.
        quads->meshModified.AddListener([self = engine::Ref<TextImage>(this)] {
            if (TextImage* image = self.get()) image->IsDirty = true;
        });
    }
}

void TextImage::Update() {
    if (!IsDirty) return;
    UpdateImages();
    IsDirty = false;
}

TextImageNode& TextImage::NodeAt(size_t index) {
    // index may be at most one past the end; growing the vector invalidates references handed out
    // before.
    if (index == m_TextImageNodes.size()) m_TextImageNodes.emplace_back();
    TextImageNode& node = m_TextImageNodes[index];
    if (node.image) return node;
    engine::GameObject* object = engine::GameObject::CreateUI("image");
    object->transform()->SetParent(transform(), true);
    object->transform()->setLocalPosition({0, 0, 0});
    object->transform()->setLocalRotation(engine::Quaternion::identity());
    object->transform()->setLocalScale({1, 1, 1});
    object->setLayer(gameObject()->layer());
    node.image = object->AddComponent<engine::Image>();
    node.image->setEnabled(false);  // until it has a picture to show
    return node;
}

void TextImage::Show(TextImageNode& node, const QuadNode& quad) {
    node.quadNode = quad;
    engine::Image* image = node.image.get();
    const std::string* atlas = quad.GetVal("atlas");
    const std::string* sprite = quad.GetVal("sprite");
    if (atlas != nullptr && sprite != nullptr) {
        const std::string path = unquoted(*atlas), name = unquoted(*sprite);
        if (!plainName(path) || !plainName(name)) {
            engine::Debug::LogWarning("TextImage: refused the quad picture '" + path + "' / '" + name + "'");
            // The image stays off, because UpdateImages disabled it before this call.
            return;
        }
        ResCache::SetImageByAtlasAsync(image, path, name, nullptr, false, 0, 0, 1);
    }
    auto* rect = dynamic_cast<engine::RectTransform*>(image->transform());
    // With its own pivot at the top left and both anchors on the parent's pivot, the anchored
    // position is measured from the parent's local origin, the space quad.x and quad.y are in.
    rect->setPivot({0, 1});
    if (const auto* parent = dynamic_cast<const engine::RectTransform*>(rect->parent())) {
        rect->setAnchorMin(parent->pivot());
        rect->setAnchorMax(parent->pivot());
    }
    rect->setAnchoredPosition({quad.x, quad.y - 6});
    rect->setSizeDelta({static_cast<float>(quad.pixel_width), static_cast<float>(quad.pixel_height)});
    image->setEnabled(true);
    image->gameObject()->setName(quad.name);
}

void TextImage::UpdateImages() {
    for (TextImageNode& node : m_TextImageNodes) {
        if (engine::Image* image = node.image.get()) image->setEnabled(false);
    }
    TextQuad* quads = m_TextQuad.get();
    if (quads == nullptr) return;
    size_t next = 0;
    for (const QuadNode& quad : quads->QuadNodes()) {
        // Nodes are filled without gaps: if only the first and third quads name a sprite, they use
        // nodes 0 and 1.
        if (quad.GetVal("sprite") == nullptr) continue;
        Show(NodeAt(next++), quad);
    }
}

engine::Component* TextImage::CloneOnto(engine::GameObject& target) const {
    // The copy starts with no nodes and finds the TextQuad of its own object in Awake.
    auto* copy = target.AddComponent<TextImage>();
    copy->setEnabled(enabled());
    return copy;
}

/*
 * Builds the scene objects behind drawn HTML chunks, in steps shared by text, images and fills. A
 * caller checks the root, makes the child, adds its own widget, shapes it and may then attach a
 * link. Shaping has to precede the link, because the touch box and the pressed colour are taken
 * from the widget.
 */
#include "ui/html/NGUIDrawParts.h"

#include "engine/html/HtmlEngine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/services/Debug.h"
#include "engine/widgets/ButtonColor.h"
#include "engine/widgets/ButtonMessage.h"
#include "engine/widgets/Widget.h"
#include "ui/html/NGUILinkText.h"

namespace NGUIDrawParts {

bool HasRoot(const engine::Transform* root) {
    if (root != nullptr) return true;
    engine::Debug::LogError("Can't draw without root.");
    return false;
}

engine::GameObject* MakeChild(engine::Transform& root, const std::string& name, const std::string& fallback,
                              const engine::HtmlRect& rect) {
    engine::GameObject* child = engine::GameObject::Create(name.empty() ? fallback : name, &root);
    child->setLayer(root.gameObject()->layer());
    // HTML y grows downwards and scene y upwards, hence the negation. A rectangle at (10, 20) of
    // 101 by 30 gives x = 10 + 50 = 60 and y = -15 - 20 = -35; the odd pixel is dropped by integer
    // division.
    child->transform()->setLocalPosition({static_cast<float>(rect.x + rect.width / 2),
                                          static_cast<float>(-rect.height / 2 - rect.y), -1});
    return child;
}

void Shape(engine::Widget& widget, const engine::HtmlRect& rect, const engine::Color& color, int depth) {
    widget.width = rect.width;
    widget.height = rect.height;
    widget.color = color;
    widget.depth = depth;
}

void AttachLink(engine::GameObject& child, const engine::Widget& widget, const std::string& link,
                engine::Transform& root) {
    if (link.empty()) return;
    auto* box = child.AddComponent<engine::BoxCollider>();
    box->isTrigger = true;
    box->center = {0, 0, -0.25f};
    box->size = {static_cast<float>(widget.width), static_cast<float>(widget.height), 1};
    child.AddComponent<NGUILinkText>()->linkText = link;
    auto* tint = child.AddComponent<engine::ButtonColor>();
    const float factor = engine::HtmlEngine::linkPressedFactor;
    tint->hover = engine::HtmlEngine::linkHoverColor;
    // The pressed tint darkens the chunk's own colour and keeps its alpha: with a factor of 0.5,
    // (1, 0.5, 0, 1) becomes (0.5, 0.25, 0, 1).
    tint->pressed = {widget.color.r * factor, widget.color.g * factor, widget.color.b * factor, widget.color.a};
    tint->duration = 0;
    auto* message = child.AddComponent<engine::ButtonMessage>();
    // The message goes to the object hosting the HTML, so the component that handles links has to
    // sit there.
    message->target = root.gameObject();
    message->functionName = engine::HtmlEngine::linkFunctionName;
}

}  // namespace NGUIDrawParts

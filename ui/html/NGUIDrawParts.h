#pragma once
#include <string>

#include "engine/html/HtmlDevice.h"
#include "engine/math/Color.h"

namespace engine {
class GameObject;
class Transform;
class Widget;
}  // namespace engine

// The pieces every drawn HTML chunk is made of on the widget kit.
namespace NGUIDrawParts {

// Logs the engine error of a draw without a host and says whether there is one.
bool HasRoot(const engine::Transform* root);

// A child of root named name (fallback when name is empty), on root's layer, centred in the
// rectangle: (x + w/2, -h/2 - y, -1) with integer halves.
engine::GameObject* MakeChild(engine::Transform& root, const std::string& name, const std::string& fallback,
                              const engine::HtmlRect& rect);

// The widget takes the rectangle's size, the colour and the depth.
void Shape(engine::Widget& widget, const engine::HtmlRect& rect, const engine::Color& color, int depth);

// Makes a linked chunk touchable: a trigger box of its size, its link, a tint under the finger
// and a message to root's object calling the engine's link function. Nothing for an empty link.
void AttachLink(engine::GameObject& child, const engine::Widget& widget, const std::string& link,
                engine::Transform& root);

}  // namespace NGUIDrawParts

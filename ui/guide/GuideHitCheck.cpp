/*
 * Answers the widget kit's touch test from the alpha of the widget's own texture. While the
 * component is enabled, Hit serves as the widget's hitCheck: it turns the world point into a pixel
 * and compares its alpha with the threshold. Without a texture widget or a readable texture the
 * touch is taken.
 */
#include "ui/guide/GuideHitCheck.h"

#include "engine/images/TexturePixels.h"
#include "engine/scene/GameObject.h"
#include "engine/widgets/TextureWidget.h"

bool GuideHitCheck::Hit(const engine::Vector3& worldPoint) const {
    const auto* widget = gameObject()->GetComponent<engine::TextureWidget>();
    if (widget == nullptr) return true;
    const auto* texture = dynamic_cast<const engine::Texture2D*>(widget->mainTexture().get());
    if (texture == nullptr || !engine::TexturePixels::IsReadable(*texture)) return true;
    const engine::Vector3 local = gameObject()->transform()->InverseTransformPoint(worldPoint);
    // Local units count as texture pixels, without scaling, and the origin is taken as the
    // widget's centre: local.x -3.7 on a width of 100 gives -3 + 50 = 47.
    const int column = static_cast<int>(local.x) + widget->width / 2;
    const int row = offsetY + static_cast<int>(local.y) + widget->height / 2;
    return engine::Color(engine::TexturePixels::GetPixel32(*texture, column, row)).a >= threshold;
}

void GuideHitCheck::OnEnable() {
    if (auto* widget = gameObject()->GetComponent<engine::Widget>()) {
        widget->hitCheck = [this](const engine::Vector3& worldPoint) { return Hit(worldPoint); };
    }
}

void GuideHitCheck::OnDisable() {
    if (auto* widget = gameObject()->GetComponent<engine::Widget>()) {
        // Replaces the lambda that holds `this`, so the widget keeps no call into this component.
        widget->hitCheck = [](const engine::Vector3&) { return true; };
    }
}

engine::Component* GuideHitCheck::CloneOnto(engine::GameObject& target) const {
    auto* copy = target.AddComponent<GuideHitCheck>();
    copy->threshold = threshold;
    copy->offsetY = offsetY;
    copy->setEnabled(enabled());
    return copy;
}

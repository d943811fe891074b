/*
 * Switches the object's sprite renderer off at start, then on again in the first late update that
 * finds its panel live.
 */
#include "effects/uisort/SPRenderModify.h"

#include "engine/scene/GameObject.h"
#include "engine/widgets/Panel.h"

void SPRenderModify::Start() {
    sp = gameObject()->GetComponent<engine::SpriteRenderer>();
    if (sp) sp->enabled = false;
}

void SPRenderModify::LateUpdate() {
    // Once the sprite is enabled, this test spares the panel search.
    if (!sp || sp->enabled) return;
    if (engine::Panel::IsLive(engine::Panel::Find(transform()))) sp->enabled = true;
}

engine::Component* SPRenderModify::CloneOnto(engine::GameObject& target) const {
    auto* copy = target.AddComponent<SPRenderModify>();
    copy->setEnabled(enabled());
    return copy;
}

#pragma once
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Ref.h"
#include "engine/scene/ScriptBehaviour.h"

// Keeps a sprite renderer hidden until the panel enclosing it is live, so the sprite never
// shows before the widgets it belongs among; it never hides it again.
class SPRenderModify : public engine::ScriptBehaviour {
    ENGINE_COMPONENT_TYPE(SPRenderModify)
public:
    engine::Ref<engine::SpriteRenderer> sp;

    void Start() override;
    void LateUpdate() override;
    engine::Component* CloneOnto(engine::GameObject& target) const override;
};

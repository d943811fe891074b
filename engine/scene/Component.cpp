#include "engine/scene/Component.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace engine {

Transform* Component::transform() const { return gameObject_->transform(); }
const std::string& Component::name() const { return gameObject_->name(); }
void Component::setName(std::string name) { gameObject_->setName(std::move(name)); }
const std::string& Component::tag() const { return gameObject_->tag(); }
bool Component::CompareTag(std::string_view tag) const { return gameObject_->CompareTag(tag); }

void Component::DestroyNow() {
    MarkDestroyed();
    // A template's components never went live, so there is nothing to tell them.
    if (gameObject_ != nullptr && gameObject_->isTemplate()) return;
    HandleDestroy();
    if (World* world = World::Current()) world->NoteDestroyed();
}

}  // namespace engine

#pragma once

namespace engine {

class GameObject;
class Transform;

// Copies a tree, a template's or the scene's, into the scene under parent (a root when null):
// names, active flags, layers, tags, local poses, rect transform values and children in order,
// and each component that copies itself (Component::CloneOnto); a copied component's references
// into the original tree are then pointed at the copy (Component::RemapReferences). The copy is
// owned by the world
// like any created object; its components wake (Awake, OnEnable) as those of a new object do,
// once the whole copy is built. Null, with an engine error, for a destroyed original or a
// parent that is destroyed or belongs to a template.
GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr);

}  // namespace engine

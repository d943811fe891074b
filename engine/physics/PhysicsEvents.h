#pragma once
#include <vector>

#include "engine/physics/Collision.h"
#include "engine/scene/Ref.h"

namespace engine {

// Components that hear the physics events of their object, in the fixed step.
class PhysicsEventListener {
public:
    virtual ~PhysicsEventListener() = default;
    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnCollisionStay(const Collision&) {}
    virtual void OnCollisionExit(const Collision&) {}
    virtual void OnTriggerEnter(GameObject*) {}
    virtual void OnTriggerStay(GameObject*) {}
    virtual void OnTriggerExit(GameObject*) {}
    virtual void OnCollisionEnter2D(const Collision2D&) {}
    virtual void OnCollisionStay2D(const Collision2D&) {}
    virtual void OnCollisionExit2D(const Collision2D&) {}
    virtual void OnTriggerEnter2D(GameObject*) {}
    virtual void OnTriggerStay2D(GameObject*) {}
    virtual void OnTriggerExit2D(GameObject*) {}
};

// The stand-in simulates no shapes: the host or a test says when two objects start and stop
// touching, and each fixed step reports enter (the first step), stay (every later step) and exit
// (the step after the touch ends) to the listeners on both objects. 3D events wait while the
// automatic simulation is off, 2D ones while the 2D simulation is.
class PhysicsContacts {
public:
    enum class Kind { Collision, Trigger };
    enum class Space { Physics3D, Physics2D };

    static void Begin(GameObject& a, GameObject& b, Kind kind, Space space, std::vector<ContactPoint> contacts = {});
    static void End(GameObject& a, GameObject& b, Kind kind, Space space);
    // Forgets every touch, without exit events (a new world, a test's end).
    static void Clear();
    static int count();

    // Called by the world in each fixed step, after FixedUpdate.
    static void Step();
};

}  // namespace engine

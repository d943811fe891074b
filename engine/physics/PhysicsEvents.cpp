/*
 * Turns begin and end notices about pairs of objects into enter, stay and exit callbacks. Begin
 * and End only edit one process-wide list of touches; listeners are called from Step, which picks
 * a phase for each touch, tells both objects and afterwards drops what is finished. A touch lives
 * from Begin until the step that reports its exit, unless the list is cleared or a step finds one
 * of its objects gone.
 */
#include "engine/physics/PhysicsEvents.h"

#include <algorithm>
#include <exception>

#include "engine/physics/Physics.h"
#include "engine/scene/GameObject.h"
#include "engine/services/Debug.h"

namespace engine {
namespace {

enum class Phase { Enter, Stay, Exit };

// entered records that the enter phase has been handled, ending that End was called; together they
// choose the next phase.
struct Touch {
    Ref<GameObject> a, b;
    PhysicsContacts::Kind kind;
    PhysicsContacts::Space space;
    std::vector<ContactPoint> contacts;
    bool entered = false;
    bool ending = false;
};

std::vector<Touch>& touches() {
    static std::vector<Touch> all;
    return all;
}

// The pair matches in either order, so End(b, a) closes Begin(a, b). A touch already ending does
// not match, which lets the same pair begin again while its exit is still pending.
bool Same(const Touch& t, GameObject& a, GameObject& b, PhysicsContacts::Kind kind, PhysicsContacts::Space space) {
    const bool pair = (t.a.get() == &a && t.b.get() == &b) || (t.a.get() == &b && t.b.get() == &a);
    return pair && t.kind == kind && t.space == space && !t.ending;
}

void Tell(PhysicsEventListener& l, const Touch& t, Phase phase, GameObject* other) {
    using K = PhysicsContacts::Kind;
    if (t.space == PhysicsContacts::Space::Physics3D) {
        if (t.kind == K::Trigger) {
            if (phase == Phase::Enter) l.OnTriggerEnter(other);
            if (phase == Phase::Stay) l.OnTriggerStay(other);
            if (phase == Phase::Exit) l.OnTriggerExit(other);
            return;
        }
        const Collision c{other, t.contacts};
        if (phase == Phase::Enter) l.OnCollisionEnter(c);
        if (phase == Phase::Stay) l.OnCollisionStay(c);
        if (phase == Phase::Exit) l.OnCollisionExit(c);
        return;
    }
    if (t.kind == K::Trigger) {
        if (phase == Phase::Enter) l.OnTriggerEnter2D(other);
        if (phase == Phase::Stay) l.OnTriggerStay2D(other);
        if (phase == Phase::Exit) l.OnTriggerExit2D(other);
        return;
    }
    const Collision2D c{other};
    if (phase == Phase::Enter) l.OnCollisionEnter2D(c);
    if (phase == Phase::Stay) l.OnCollisionStay2D(c);
    if (phase == Phase::Exit) l.OnCollisionExit2D(c);
}

// Indexed: a listener may add components or touches while it is told.
void TellObject(GameObject* self, GameObject* other, size_t touchIndex, Phase phase) {
    // Checked for each side, because listeners on the first object may have destroyed or
    // deactivated the second. An inactive object misses the event, yet the touch still advances.
    if (!IsAlive(self) || !self->activeInHierarchy()) return;
    for (size_t i = 0; i < self->components().size(); ++i) {
        Component* component = self->components()[i].get();
        auto* listener = dynamic_cast<PhysicsEventListener*>(component);
        if (listener == nullptr || component->IsDestroyed()) continue;
        // Caught per listener, so a standard exception from one keeps neither the remaining
        // listeners nor the other object from being told.
        try {
            Tell(*listener, touches()[touchIndex], phase, other);
        } catch (const std::exception& failure) {
            Debug::LogException(failure, "in a physics event of '" + self->name() + "'");
        }
    }
}

bool Simulating(PhysicsContacts::Space space) {
    return space == PhysicsContacts::Space::Physics3D ? Physics::autoSimulation : Physics2D::autoSimulation;
}

}  // namespace

void PhysicsContacts::Begin(GameObject& a, GameObject& b, Kind kind, Space space, std::vector<ContactPoint> contacts) {
    for (const Touch& t : touches()) {
        // A repeated Begin is dropped along with its contacts: later events go on showing those of
        // the first call.
        if (Same(t, a, b, kind, space)) return;
    }
    touches().push_back({&a, &b, kind, space, std::move(contacts)});
}

void PhysicsContacts::End(GameObject& a, GameObject& b, Kind kind, Space space) {
    for (Touch& t : touches()) {
        if (Same(t, a, b, kind, space)) t.ending = true;
    }
}

void PhysicsContacts::Clear() { touches().clear(); }

int PhysicsContacts::count() { return static_cast<int>(touches().size()); }

void PhysicsContacts::Step() {
    std::vector<Touch>& all = touches();
    const size_t count = all.size();  // touches begun during the step wait for the next one
    for (size_t i = 0; i < count; ++i) {
        // A paused space keeps the flags of its touches, so a pending enter or exit is reported
        // once its simulation is switched on again.
        if (!Simulating(all[i].space)) continue;
        GameObject* a = all[i].a.get();
        GameObject* b = all[i].b.get();
        if (a == nullptr || b == nullptr) continue;  // dropped below, without events
        // Not yet entered gives Enter, even when already ending; entered gives Stay, or Exit once
        // ending. The phase is fixed before anyone is told, so an End called by a listener shows
        // up in a later step.
        const Phase phase = all[i].ending ? (all[i].entered ? Phase::Exit : Phase::Enter) : all[i].entered ? Phase::Stay : Phase::Enter;
        all[i].entered = true;
        TellObject(a, b, i, phase);
        TellObject(b, a, i, phase);
        // A touch that began and ended before any step reports its enter, then its exit next step.
        if (phase == Phase::Exit) all[i].a = nullptr;
    }
    // Erased after the loop, since removal would shift the indices it works with. Exited touches
    // had one reference cleared above, so they leave together with those whose object is gone.
    std::erase_if(all, [](const Touch& t) { return !t.a || !t.b; });
}

}  // namespace engine

/*
 * Lets scripts read and change a cloth manager's settings, lists, curves and springs. Plain values
 * are bound directly, while references, lists and curves pass through helpers that convert between
 * Lua values and what the manager stores. Lists and curves are handed out as copies, so a script
 * has to assign the whole value back to change them. Springs are the exception: the list is
 * copied, but its elements are shared with the manager.
 */
#include "battle/lua/ClothParticleManagerExport.h"

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "battle/cloth/ClothCollider.h"
#include "battle/cloth/ClothParticle.h"
#include "battle/cloth/ClothParticleManager.h"
#include "core/lua/bind/LuaClass.h"

using engine::AnimationCurve;
using engine::Transform;
using engine::Vector3;
using namespace SimpleCloth;
using Manager = ClothParticleManager;

namespace {

// A list crosses to Lua as a table of its elements; a destroyed element reads nil.
template <class T>
std::vector<T*> listOf(const std::shared_ptr<std::vector<engine::Ref<T>>>& array) {
    std::vector<T*> items;
    if (array) {
        // A destroyed element is pushed as null rather than skipped, so the others keep their
        // positions.
        for (const auto& item : *array) items.push_back(item.get());
    }
    return items;
}

// A table from Lua becomes a new array the manager holds (nil an empty one); the array it had
// stays with the particles it was handed to.
template <class T>
std::shared_ptr<std::vector<engine::Ref<T>>> arrayOf(const std::optional<std::vector<T*>>& items) {
    // Made even when the script passes nil, so the manager's pointer is never null after an
    // assignment.
    auto array = std::make_shared<std::vector<engine::Ref<T>>>();
    for (T* item : items.value_or(std::vector<T*>{})) array->emplace_back(item);
    return array;
}

// A curve crosses as a copy; every curve keeps at least one key, since its span is read from
// its first and last keys.
void addCurve(LuaClass<Manager>& cls, const char* name, AnimationCurve Manager::*curve) {
    // The lambdas keep the name pointer, not its text, so callers must pass a string that outlives
    // the binding, such as a literal.
    cls.Property(
        name, [curve](Manager& m) { return std::make_shared<AnimationCurve>(m.*curve); },
        [curve, name](Manager& m, const std::shared_ptr<AnimationCurve>& value) {
            // Checked before the assignment, so nil or a curve without keys throws and the manager
            // keeps its old curve.
            if (!value || value->length() == 0)
                throw std::invalid_argument(fmt::format("{0}: a curve needs at least one key; kept as it was", name));
            m.*curve = *value;
        });
}

void addSpring(LuaClass<Manager>& cls) {
    // The two forms of New differ only in the optional third argument, a normal correction.
    cls.Nested<ClothSpring>("ClothSpring")
        .Static("New", [](ClothParticle* a, ClothParticle* b) { return std::make_shared<ClothSpring>(a, b); })
        .Static("New",
                [](ClothParticle* a, ClothParticle* b, const Vector3& normalCorrection) {
                    return std::make_shared<ClothSpring>(a, b, normalCorrection);
                })
        .Static("IsSame",
                [](const std::shared_ptr<ClothSpring>& a, const std::shared_ptr<ClothSpring>& b) {
                    // Gives false if either spring is nil, even when both are, and so never
                    // dereferences a null pointer.
                    return a && b && ClothSpring::IsSame(*a, *b);
                })
        .Property("particleA", [](ClothSpring& s) { return s.particleA.get(); },
                  [](ClothSpring& s, ClothParticle* p) { s.particleA = p; })
        .Property("particleB", [](ClothSpring& s) { return s.particleB.get(); },
                  [](ClothSpring& s, ClothParticle* p) { s.particleB = p; })
        .Field("inverseNormal", &ClothSpring::inverseNormal)
        .Method("GetNormal", &ClothSpring::GetNormal);
}

// Copies the list but not the springs: setting particleA on an element changes the manager's own
// spring, while adding to the table does not reach the manager. A manager without an array gives
// an empty list.
std::vector<std::shared_ptr<ClothSpring>> springsOf(const Manager& m) {
    return m.clothSprings ? *m.clothSprings : std::vector<std::shared_ptr<ClothSpring>>{};
}

}  // namespace

void ClothParticleManagerExport::Register(lua_State* L) {
    LuaClass<Manager> cls(L, kName);
    // rotateRoot is a property because the manager stores a reference object, while scripts
    // exchange the plain Transform.
    cls.Base<engine::Behaviour>()
        .Property("rotateRoot", [](Manager& m) { return m.rotateRoot.get(); },
                  [](Manager& m, Transform* root) { m.rotateRoot = root; })
        .Field("blendAnimation", &Manager::blendAnimation)
        .Property("colliders", [](Manager& m) { return listOf(m.colliders); },
                  [](Manager& m, const std::optional<std::vector<ClothCollider*>>& items) {
                      m.colliders = arrayOf(items);
                  })
        .Property("clothParticles", [](Manager& m) { return listOf(m.clothParticles); },
                  [](Manager& m, const std::optional<std::vector<ClothParticle*>>& items) {
                      m.clothParticles = arrayOf(items);
                  });
    // Each curve goes through addCurve instead of Field, which gives it the copy on read and the
    // key check on write.
    addCurve(cls, "dynamicRatioCurve", &Manager::dynamicRatioCurve);
    cls.Field("dynamicRatio", &Manager::dynamicRatio);
    addCurve(cls, "stiffnessCurve", &Manager::stiffnessCurve);
    cls.Field("stiffnessForce", &Manager::stiffnessForce);
    addCurve(cls, "dragCurve", &Manager::dragCurve);
    cls.Field("dragForce", &Manager::dragForce);
    addCurve(cls, "elasticCurve", &Manager::elasticCurve);
    cls.Field("elasticForce", &Manager::elasticForce);
    addCurve(cls, "localElasticCurve", &Manager::localElasticCurve);
    cls.Field("localElasticForce", &Manager::localElasticForce)
        .Field("rotationCorrection", &Manager::rotationCorrection)
        .Field("normalLength", &Manager::normalLength)
        .Property("clothSprings", [](Manager& m) { return springsOf(m); },
                  [](Manager& m, const std::optional<std::vector<std::shared_ptr<ClothSpring>>>& items) {
                      // Builds a new array, empty for nil, around the same spring objects the
                      // script passed in.
                      m.clothSprings = std::make_shared<ClothSpringArray>(items.value_or(ClothSpringArray{}));
                  });
    // Nested in the manager's class, so it needs the same cls object.
    addSpring(cls);
}

/*
 * Numbers objects from an atomic counter starting at 1 and ignores Destroy on null or already
 * destroyed ones.
 */
#include "engine/scene/Object.h"

#include <atomic>

namespace engine {
namespace {
std::atomic<int> nextInstanceId{1};
}

Object::Object() : instanceId_(nextInstanceId++) {}

void Object::Destroy(Object* object) {
    if (IsAlive(object)) object->DestroyNow();
}

}  // namespace engine

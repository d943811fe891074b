#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace engine {

// Drives one blend shape of a skinned mesh within a range.
struct LipSyncController {
    Ref<SkinnedMeshRenderer> renderer;
    int blendShapeIndex = -1;
    float minimum = 0;
    float maximum = 100;
    float fraction = 1;
};

// One mouth shape, reached at its trigger time; its first component drives the first shape.
struct LipSyncExpression {
    std::string name;
    std::shared_ptr<LipSyncController> firstComponent;
    float triggerTime = 0;
    bool inspectorFoldout = false;
};

// The lip-sync component: its list of mouth shapes (visemes).
class LipSync : public Behaviour {
    ENGINE_COMPONENT_TYPE(LipSync)
public:
    std::vector<std::shared_ptr<LipSyncExpression>> visemes;
};

}  // namespace engine

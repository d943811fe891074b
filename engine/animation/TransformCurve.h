#pragma once
#include <string>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

// One keyed property of one object of a clip's hierarchy: the object's path below the clip's
// root ("" for the root itself) and its keys in time order. Values between keys are straight
// blends (rotations turn the shortest way); before the first key and after the last the end
// keys hold.
struct TransformCurve {
    enum class Property { LocalPosition, LocalRotation, LocalScale };
    struct Key {
        float time = 0;
        Vector3 value;       // a position or scale; Euler degrees for a rotation
        Quaternion rotation;  // made from value for a rotation curve
    };

    std::string path;
    Property property = Property::LocalPosition;
    std::vector<Key> keys;

    Vector3 EvaluateVector(float time) const;
    Quaternion EvaluateRotation(float time) const;
};

}  // namespace engine

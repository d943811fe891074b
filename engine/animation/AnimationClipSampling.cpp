/*
 * Poses a hierarchy at one moment by writing each curve's value to the transform its path names,
 * starting from the given root.
 */
#include "engine/bundle/RenderAssets.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {

void AnimationClip::SampleAnimation(GameObject& root, float time) const {
    for (const TransformCurve& curve : curves) {
        // Without this skip, a curve without keys would overwrite the transform with the
        // evaluator's fallback value.
        if (curve.keys.empty()) continue;
        Transform* target = curve.path.empty() ? root.transform() : root.transform()->Find(curve.path);
        // A path that matches nothing is passed over, so the other curves still apply.
        if (target == nullptr) continue;
        switch (curve.property) {
            case TransformCurve::Property::LocalPosition:
                target->setLocalPosition(curve.EvaluateVector(time));
                break;
            case TransformCurve::Property::LocalRotation:
                target->setLocalRotation(curve.EvaluateRotation(time));
                break;
            case TransformCurve::Property::LocalScale:
                target->setLocalScale(curve.EvaluateVector(time));
                break;
        }
    }
}

}  // namespace engine

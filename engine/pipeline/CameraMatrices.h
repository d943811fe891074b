#pragma once
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector4.h"

namespace engine {

class Camera;

// The matrices a camera renders with: the ones its pipeline data overrides, else made from its
// transform and projection settings. Camera space looks down -z, clip z runs from -1 (near) to 1.
struct CameraMatrices {
    static Matrix4x4 WorldToCamera(const Camera& camera);
    static Matrix4x4 Projection(const Camera& camera);
    static Matrix4x4 Culling(const Camera& camera);
    // The projection with its near plane moved onto clipPlane (in camera space, facing the
    // visible side), keeping the far plane's direction: the usual oblique frustum.
    static Matrix4x4 CalculateObliqueMatrix(const Matrix4x4& projection, const Vector4& clipPlane);
};

}  // namespace engine

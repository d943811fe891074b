/*
 * Builds a camera's view, projection and culling matrices. Each getter first looks for an override
 * in the render data on the camera's object and computes from the camera only when none is set.
 * Culling multiplies the results of the other two, so their overrides reach it as well, unless it
 * has its own.
 */
#include "engine/pipeline/CameraMatrices.h"

#include "engine/camera/Camera.h"
#include "engine/math/Mathf.h"
#include "engine/pipeline/CameraRenderData.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {
namespace {

// Only looks: a camera without the component gives null and uses computed matrices, rather than
// having one added.
const CameraRenderData* dataOf(const Camera& camera) {
    return camera.gameObject() != nullptr ? camera.gameObject()->GetComponent<CameraRenderData>() : nullptr;
}

}  // namespace

Matrix4x4 CameraMatrices::WorldToCamera(const Camera& camera) {
    if (const CameraRenderData* data = dataOf(camera); data && data->worldToCameraMatrix) return *data->worldToCameraMatrix;
    const Transform* t = camera.transform();
    // Unit scale keeps a scaled camera object from stretching the view. The flip then takes a
    // point 5 units ahead from z = 5 to z = -5.
    const Matrix4x4 pose = Matrix4x4::TRS(t->position(), t->rotation(), Vector3::one());
    return Matrix4x4::Scale({1, 1, -1}) * pose.inverse();
}

Matrix4x4 CameraMatrices::Projection(const Camera& camera) {
    if (const CameraRenderData* data = dataOf(camera); data && data->projectionMatrix) return *data->projectionMatrix;
    if (!camera.orthographic) {
        return Matrix4x4::Perspective(camera.fieldOfView, camera.aspect(), camera.nearClipPlane, camera.farClipPlane);
    }
    // The size is half the height: size 5 at aspect 2 shows an area 20 wide and 10 high.
    const float halfHeight = camera.orthographicSize;
    const float halfWidth = halfHeight * camera.aspect();
    return Matrix4x4::Ortho(-halfWidth, halfWidth, -halfHeight, halfHeight, camera.nearClipPlane, camera.farClipPlane);
}

Matrix4x4 CameraMatrices::Culling(const Camera& camera) {
    if (const CameraRenderData* data = dataOf(camera); data && data->cullingMatrix) return *data->cullingMatrix;
    return Projection(camera) * WorldToCamera(camera);
}

Matrix4x4 CameraMatrices::CalculateObliqueMatrix(const Matrix4x4& projection, const Vector4& clipPlane) {
    // The corner of the frustum opposite the plane, in camera space; scaling the plane so that
    // corner lands on the far plane keeps the depth range.
    const Vector4 corner{Mathf::Sign(clipPlane.x), Mathf::Sign(clipPlane.y), 1, 1};
    const Vector4 q = projection.inverse() * corner;
    const Vector4 scaled = clipPlane * (2.0f / Vector4::Dot(clipPlane, q));
    Matrix4x4 oblique = projection;
    // The near plane lies where clip z + w = 0. With this row, z + w equals the scaled plane's
    // value, which is zero exactly on clipPlane.
    oblique.SetRow(2, scaled - projection.GetRow(3));
    return oblique;
}

}  // namespace engine

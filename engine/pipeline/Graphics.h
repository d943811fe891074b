#pragma once
#include "engine/math/Matrix4x4.h"

namespace engine {

class Material;
class Mesh;
class RenderTexture;

// Drawing outside a camera's passes: image effects blit, and components draw meshes for the
// frame. Both go into the frame record; blits also run when the blit executor is on.
class Graphics {
public:
    // A null destination is the screen; pass -1 runs every pass of the material.
    static void Blit(RenderTexture* source, RenderTexture* destination, Material* material = nullptr, int pass = -1);
    // The mesh is drawn by the cameras that see the layer; the property (when given) holds its
    // value for this draw alone, whatever the material says by the time the cameras draw.
    static void DrawMesh(Mesh* mesh, const Matrix4x4& model, Material* material, int layer, int propertyId = -1,
                         const Matrix4x4& propertyValue = {});
};

}  // namespace engine

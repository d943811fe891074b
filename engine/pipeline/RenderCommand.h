#pragma once
#include <string_view>

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector4.h"
#include "engine/pipeline/DrawSettings.h"
#include "engine/pipeline/RenderTargetIdentifier.h"
#include "engine/pipeline/RenderTextureDescriptor.h"
#include "engine/pipeline/PixelImage.h"

namespace engine {

class Material;
class Mesh;

enum class RenderOp {
    GetTemporaryRT,      // nameId, descriptor, filter
    ReleaseTemporaryRT,  // nameId
    SetRenderTarget,     // destination (colour), source (depth; none for the colour's own)
    ClearRenderTarget,   // clearDepth, clearColor, color
    Blit,                // source, destination, material (may be null), pass (-1: all passes)
    SetGlobalTexture,    // nameId, source
    SetGlobalFloat,      // nameId, value.x
    SetGlobalVector,     // nameId, value
    SetGlobalMatrix,     // nameId, matrix
    EnableKeyword,       // nameId
    DisableKeyword,      // nameId
    DrawRenderers,       // destination, filtering, drawing, drawnFirst/drawnCount into the record
    DrawMesh,            // mesh, model, material, pass (the layer), nameId/matrix: a per-draw property
    BeginSample,         // nameId
    EndSample,           // nameId
};

const char* ToString(RenderOp op);

// One recorded operation. Materials and meshes are borrowed: they outlive the frame they are
// recorded in, as the passes that own them do.
struct RenderCommand {
    RenderOp op = RenderOp::Blit;
    RenderTargetIdentifier source;
    RenderTargetIdentifier destination;
    Material* material = nullptr;
    int pass = 0;
    int nameId = -1;
    Vector4 value;
    Matrix4x4 matrix;
    RenderTextureDescriptor descriptor;
    FilterMode filter = FilterMode::Point;
    bool clearDepth = false;
    bool clearColor = false;
    Color color;
    FilteringSettings filtering;
    DrawingSettings drawing;
    Mesh* mesh = nullptr;
    Matrix4x4 model;
    // Where a draw's renderers sit in the frame record's list of drawn renderers.
    int drawnFirst = 0;
    int drawnCount = 0;

    std::string_view name() const { return ShaderProperty::Name(nameId); }
};

}  // namespace engine

/*
 * Turns draw requests into RenderCommands for the frame record. A blit goes on to change pixels
 * when the blit executor is on, while a mesh draw ends at the record.
 */
#include "engine/pipeline/Graphics.h"

#include "engine/bundle/RenderAssets.h"
#include "engine/pipeline/BlitExecutor.h"
#include "engine/pipeline/RenderPipeline.h"
#include "engine/pipeline/RenderRecord.h"

namespace engine {
namespace {

int bufferId(const char* name) { return ShaderProperty::ToID(name); }

}  // namespace

void Graphics::Blit(RenderTexture* source, RenderTexture* destination, Material* material, int pass) {
    if (destination == nullptr) destination = &RenderPipeline::BackBuffer();
    RenderCommand command;
    command.op = RenderOp::Blit;
    command.source = RenderTargetIdentifier::Of(source);
    command.destination = RenderTargetIdentifier::Of(destination);
    command.material = material;
    command.pass = pass;
    // Static, so the name is resolved on the first call and later blits reuse the id.
    static const int id = bufferId("Graphics.Blit");
    RenderRecord::Add(id, command);
    // Recording comes first, so a blit stays in the record even when the executor is off or a
    // texture has been destroyed.
    if (!BlitExecutor::enabled() || !IsAlive(source) || !IsAlive(destination)) return;
    BlitExecutor::Blit(source->colorPixels(), source->filterMode, destination->colorPixels(), material, pass);
}

void Graphics::DrawMesh(Mesh* mesh, const Matrix4x4& model, Material* material, int layer, int propertyId,
                        const Matrix4x4& propertyValue) {
    RenderCommand command;
    command.op = RenderOp::DrawMesh;
    command.mesh = mesh;
    command.material = material;
    // For a mesh draw the pass field carries the layer, so check op before interpreting it.
    command.pass = layer;
    command.nameId = propertyId;
    command.matrix = propertyValue;
    command.value = {0, 0, 0, 0};
    command.model = model;
    static const int id = bufferId("Graphics.DrawMesh");
    RenderRecord::Add(id, command);
}

}  // namespace engine

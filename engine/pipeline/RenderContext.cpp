/*
 * Runs recorded commands and renderer draws for one camera: each is logged in RenderRecord first,
 * then applied to the temporary pool, the shader globals or, through BlitExecutor, the textures'
 * pixels. SetRenderTarget just stores two identifiers; clears and draws look them up with Resolve
 * when they run, so the target must be set beforehand and a temporary must still be bound at that
 * moment. With the executor off, the record, pool and globals still advance and the pixel work is
 * skipped.
 */
#include "engine/pipeline/RenderContext.h"

#include <algorithm>

#include "engine/camera/Camera.h"
#include "engine/pipeline/BlitExecutor.h"
#include "engine/pipeline/FlatRectPaint.h"
#include "engine/pipeline/RenderPipeline.h"
#include "engine/pipeline/RenderRecord.h"
#include "engine/pipeline/RenderTexturePool.h"
#include "engine/pipeline/RenderingData.h"
#include "engine/pipeline/ShaderGlobals.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {
namespace {

// Stands in as the buffer name for draws issued straight on the context, which belong to no
// command buffer. The id is looked up once and kept.
int drawBufferId() {
    static const int id = ShaderProperty::ToID("DrawRenderers");
    return id;
}

bool passesFilter(const Renderer& renderer, int cameraMask, const DrawingSettings& drawing,
                  const FilteringSettings& filtering) {
    const GameObject* object = renderer.gameObject();
    if (!IsAlive(&renderer) || object == nullptr || object->isTemplate() || !object->activeInHierarchy()) return false;
    if (!renderer.enabled) return false;
    // The layer number becomes a single bit, so layer 5 gives 32. The renderer needs that bit in
    // both the camera's mask and the filter's; one of them alone is not enough.
    const int layerBit = 1 << object->layer();
    if ((cameraMask & layerBit) == 0 || (filtering.layerMask & layerBit) == 0) return false;
    if ((renderer.renderingLayerMask & filtering.renderingLayerMask) == 0) return false;
    const Material* material = renderer.material().get();
    if (material == nullptr || !filtering.renderQueueRange.Contains(material->renderQueue)) return false;
    // A negative tag id means the draw asks for no particular shader pass, so even a material
    // without a shader gets through. With a tag set, the shader must exist and have that pass.
    if (drawing.shaderPassTagId < 0) return true;
    return material->shader() != nullptr && material->shader()->HasPassTag(ShaderProperty::Name(drawing.shaderPassTagId));
}

}  // namespace

// A null camera also falls back to the screen, so a context made without camera data still has a
// target. BackBuffer may replace its texture when the screen size changes, so fetch the pointer
// anew instead of keeping it.
RenderTexture* RenderContext::CameraTargetOf(const CameraData* camera) {
    if (camera != nullptr && camera->targetTexture != nullptr) return camera->targetTexture;
    return &RenderPipeline::BackBuffer();
}

// The lookup happens at the time of the call: one temporary id can give different textures as the
// pool rebinds it, and a destroyed texture gives null. Callers have to handle null.
RenderTexture* RenderContext::Resolve(const RenderTargetIdentifier& target) const {
    switch (target.kind) {
        case RenderTargetIdentifier::Kind::CameraTarget: return CameraTargetOf(camera_);
        case RenderTargetIdentifier::Kind::Temporary: return RenderTexturePool::Bound(target.nameId);
        case RenderTargetIdentifier::Kind::Texture: return IsAlive(target.texture) ? target.texture : nullptr;
        case RenderTargetIdentifier::Kind::None: return nullptr;
    }
    return nullptr;
}

void RenderContext::ExecuteCommandBuffer(const CommandBuffer& buffer) {
    for (const RenderCommand& command : buffer.commands()) Run(command, buffer.nameId());
}

void RenderContext::Run(const RenderCommand& command, int bufferNameId) {
    // Recorded before it runs, so the record also holds commands that end up changing no pixels,
    // such as a blit whose source is unbound.
    RenderRecord::Add(bufferNameId, command);
    switch (command.op) {
        case RenderOp::GetTemporaryRT:
            RenderTexturePool::GetTemporary(command.nameId, command.descriptor, command.filter);
            break;
        case RenderOp::ReleaseTemporaryRT: RenderTexturePool::ReleaseTemporary(command.nameId); break;
        case RenderOp::SetRenderTarget:
            // Both halves are replaced together. A command that names no depth target resets
            // depth_ to none, and CurrentDepth then goes back to the colour target's own depth.
            color_ = command.destination;
            depth_ = command.source;
            break;
        case RenderOp::ClearRenderTarget: RunClear(command); break;
        case RenderOp::Blit: RunBlit(command); break;
        // The identifier is resolved now, so the global gets the texture bound at this point in
        // the buffer; a later rebinding of the same id does not reach it.
        case RenderOp::SetGlobalTexture: ShaderGlobals::SetGlobalTexture(command.nameId, Resolve(command.source)); break;
        case RenderOp::SetGlobalFloat: ShaderGlobals::SetGlobalFloat(command.nameId, command.value.x); break;
        case RenderOp::SetGlobalVector: ShaderGlobals::SetGlobalVector(command.nameId, command.value); break;
        case RenderOp::SetGlobalMatrix: ShaderGlobals::SetGlobalMatrix(command.nameId, command.matrix); break;
        case RenderOp::EnableKeyword: ShaderGlobals::EnableKeyword(command.name()); break;
        case RenderOp::DisableKeyword: ShaderGlobals::DisableKeyword(command.name()); break;
        // These leave nothing but their record entry when they come from a command buffer.
        // Renderer draws that paint pixels go through the DrawRenderers method, which calls
        // RunDraw itself.
        case RenderOp::DrawRenderers:
        case RenderOp::DrawMesh:
        case RenderOp::BeginSample:
        case RenderOp::EndSample: break;
    }
}

// An explicit depth target wins over the colour target. A texture of Depth format holds its depth
// values in its main pixels, while other formats keep them in a separate depth image. The result
// is null when neither target resolves.
PixelImage* RenderContext::CurrentDepth() const {
    if (RenderTexture* depth = Resolve(depth_)) {
        return depth->format() == RenderTextureFormat::Depth ? &depth->colorPixels() : depth->depthPixels();
    }
    RenderTexture* color = Resolve(color_);
    return color != nullptr ? color->depthPixels() : nullptr;
}

void RenderContext::RunClear(const RenderCommand& command) {
    if (!BlitExecutor::enabled()) return;
    RenderTexture* color = Resolve(color_);
    // A null image tells the executor to leave that plane alone, so colour and depth are chosen
    // independently: a depth-only clear passes null for the colour.
    PixelImage* colorPixels = color != nullptr && command.clearColor ? &color->colorPixels() : nullptr;
    BlitExecutor::Clear(colorPixels, command.color, command.clearDepth ? CurrentDepth() : nullptr);
}

void RenderContext::RunBlit(const RenderCommand& command) {
    if (!BlitExecutor::enabled()) return;
    RenderTexture* source = Resolve(command.source);
    RenderTexture* destination = Resolve(command.destination);
    // A blit with an end that does not resolve is dropped quietly, since there are no pixels to
    // read or write.
    if (source == nullptr || destination == nullptr) return;
    BlitExecutor::Blit(source->colorPixels(), source->filterMode, destination->colorPixels(), command.material,
                       command.pass);
}

void RenderContext::CollectRenderers(const DrawingSettings& drawing, const FilteringSettings& filtering,
                                     std::vector<Renderer*>& drawn) const {
    drawn.clear();
    const Camera* camera = camera_ != nullptr ? camera_->camera : nullptr;
    // Without a camera the mask is -1, which has every bit set, so the camera side of the layer
    // test excludes nothing.
    const int cameraMask = camera != nullptr ? camera->cullingMask : -1;
    for (Renderer* renderer : Renderer::all()) {
        if (passesFilter(*renderer, cameraMask, drawing, filtering)) drawn.push_back(renderer);
    }
    // Without an eye position or a requested order, the list stays in the order of
    // Renderer::all().
    if (camera == nullptr || drawing.sorting == SortingCriteria::None) return;
    const Vector3 eye = camera->transform()->position();
    const bool nearFirst = drawing.sorting == SortingCriteria::CommonOpaque;
    // Squared distances order the same way as distances and save the root: renderers 2 and 5 units
    // away compare as 4 and 25. CommonOpaque puts 4 first, other sorted modes put 25 first. The
    // instance id breaks ties, because std::sort does not keep equal elements in order and the
    // result would otherwise be unspecified.
    std::sort(drawn.begin(), drawn.end(), [&](const Renderer* a, const Renderer* b) {
        const float da = (a->transform()->position() - eye).sqrMagnitude();
        const float db = (b->transform()->position() - eye).sqrMagnitude();
        if (da != db) return nearFirst ? da < db : da > db;
        return a->GetInstanceID() < b->GetInstanceID();
    });
}

void RenderContext::DrawRenderers(const DrawingSettings& drawing, const FilteringSettings& filtering) {
    // One list for every context: contexts are made per camera, and a draw never nests in another.
    static std::vector<Renderer*> drawn;
    CollectRenderers(drawing, filtering, drawn);
    RenderCommand command;
    command.op = RenderOp::DrawRenderers;
    // The targets are copied as identifiers, so the entry shows what was bound for this draw even
    // after a later SetRenderTarget.
    command.destination = color_;
    command.source = depth_;
    command.drawing = drawing;
    command.filtering = filtering;
    // Logged even when the list is empty or the executor is off, so the record shows that the draw
    // was requested.
    RenderRecord::AddDraw(drawBufferId(), command, drawn);
    RunDraw(drawn, drawing);
}

void RenderContext::RunDraw(const std::vector<Renderer*>& drawn, const DrawingSettings& drawing) {
    if (!BlitExecutor::enabled()) return;
    RenderTexture* color = Resolve(color_);
    if (color == nullptr) return;
    PixelImage* depth = CurrentDepth();
    for (const Renderer* renderer : drawn) {
        // Objects without a FlatRectPaint appear in the record but leave no pixels. The paints run
        // in list order, so the sorting above decides what is painted first.
        if (const auto* paint = renderer->gameObject()->GetComponent<FlatRectPaint>())
            BlitExecutor::Paint(*paint, drawing.shaderPassTagId, color->colorPixels(), depth);
    }
}

}  // namespace engine

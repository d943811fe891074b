/*
 * Renders the enabled cameras in ascending depth, with renderCamera choosing between the active
 * pipeline asset and the built-in path with its image effects. Both paths use cameraDataFor to
 * turn a camera's settings into the CameraData that a RenderContext reads. The asset path raises
 * the begin-camera event before it builds that data, so callbacks can still change the camera.
 * CameraScope tags the render record with the current camera and lets one render nest inside
 * another.
 */
#include "engine/pipeline/RenderPipeline.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/pipeline/BlitExecutor.h"
#include "engine/pipeline/CameraMatrices.h"
#include "engine/pipeline/CameraRenderData.h"
#include "engine/pipeline/GraphicsSettings.h"
#include "engine/pipeline/ImageEffect.h"
#include "engine/pipeline/InsertionSort.h"
#include "engine/pipeline/PipelineRenderer.h"
#include "engine/pipeline/RenderContext.h"
#include "engine/pipeline/RenderPipelineManager.h"
#include "engine/pipeline/RenderRecord.h"
#include "engine/pipeline/RenderTexturePool.h"
#include "engine/pipeline/RenderingData.h"
#include "engine/scene/GameObject.h"
#include "engine/services/Debug.h"
#include "engine/services/Screen.h"

namespace engine {
namespace {

// Kept between frames: the screen texture, and the camera list, whose storage is reused.
struct FrameState {
    std::shared_ptr<RenderTexture> backBuffer;
    std::vector<Camera*> cameras;
};

FrameState& frame() {
    static FrameState state;
    return state;
}

// A null asset means the built-in path: scale 1, no HDR, and post-processing left to the camera's
// own switch. The result points into the camera's extra data, so it must not outlive the camera.
CameraData cameraDataFor(Camera& camera, PipelineAsset* asset) {
    CameraData data;
    data.camera = &camera;
    data.extra = &CameraRenderData::Of(camera);
    data.cameraType = data.extra->cameraType;
    data.isSceneViewCamera = data.cameraType == CameraType::SceneView;
    data.targetTexture = data.extra->targetTexture.get();
    // The asset's scale applies to cameras that render to the screen; one with its own target
    // texture renders at that texture's full size.
    data.renderScale = asset != nullptr && data.targetTexture == nullptr ? asset->renderScale() : 1.0f;
    data.postProcessEnabled = data.extra->renderPostProcessing && (asset == nullptr || asset->postProcessOpen);
    const int width = data.targetTexture ? data.targetTexture->width() : camera.pixelWidth();
    const int height = data.targetTexture ? data.targetTexture->height() : camera.pixelHeight();
    const bool hdr = data.extra->allowHDR && asset != nullptr && asset->supportsHDR;
    // The product is truncated, so 1921 at scale 0.5 gives 960. A width of 1 at that scale would
    // give 0, which the lower bound raises to 1.
    data.cameraTargetDescriptor.width = std::max(1, static_cast<int>(width * data.renderScale));
    data.cameraTargetDescriptor.height = std::max(1, static_cast<int>(height * data.renderScale));
    data.cameraTargetDescriptor.colorFormat = hdr ? RenderTextureFormat::ARGBHalf : RenderTextureFormat::ARGB32;
    data.cameraTargetDescriptor.depthBufferBits = 32;
    data.viewMatrix = CameraMatrices::WorldToCamera(camera);
    data.projectionMatrix = CameraMatrices::Projection(camera);
    data.volumeStack = &data.extra->volumeStack();
    return data;
}

// Sets the record's camera for a render and puts the previous one back on every way out.
class CameraScope {
public:
    explicit CameraScope(const Camera& camera) : previous_(RenderRecord::currentCamera()) {
        RenderRecord::SetCurrentCamera(camera.GetInstanceID());
    }
    ~CameraScope() { RenderRecord::SetCurrentCamera(previous_); }
    // A copy would put the previous camera back a second time, possibly in the middle of another
    // render.
    CameraScope(const CameraScope&) = delete;
    CameraScope& operator=(const CameraScope&) = delete;

private:
    int previous_;
};

// The index is a cursor that the caller keeps between calls; it is left just past the effect
// returned. For an effect, a disabled effect and another effect, successive calls return the
// first, the third, then null.
ImageEffect* nextEffect(const GameObject& object, size_t& index) {
    const auto& components = object.components();
    for (; index < components.size(); ++index) {
        auto* behaviour = dynamic_cast<Behaviour*>(components[index].get());
        if (behaviour == nullptr || !behaviour->isActiveAndEnabled()) continue;
        if (auto* effect = dynamic_cast<ImageEffect*>(behaviour)) {
            ++index;
            return effect;
        }
    }
    return nullptr;
}

// The camera draws into a temporary, then each effect passes it on; the last writes the target.
void renderBuiltIn(Camera& camera) {
    CameraData data = cameraDataFor(camera, nullptr);
    RenderTexture* target = RenderContext::CameraTargetOf(&data);
    size_t scan = 0;
    ImageEffect* effect = nextEffect(*camera.gameObject(), scan);
    // Without effects the camera draws straight into its target and no temporary is needed.
    RenderTexture* image = effect ? RenderTexturePool::GetTemporary(data.cameraTargetDescriptor, FilterMode::Bilinear)
                                  : target;
    RenderContext context(&data);
    {
        const CommandBufferPool::Scoped cmd("Render Camera");
        cmd->SetRenderTarget(RenderTargetIdentifier::Of(image));
        // Depth is cleared for every camera. Colour is cleared for flags up to SolidColor, so this
        // test depends on the order of the CameraClearFlags values.
        cmd->ClearRenderTarget(true, data.extra->clearFlags <= CameraClearFlags::SolidColor, camera.backgroundColor);
        context.ExecuteCommandBuffer(*cmd);
    }
    context.DrawRenderers(DrawingSettings(), FilteringSettings());
    while (effect != nullptr) {
        // The next effect is found before this one runs, because it decides where this one writes.
        // With two effects the camera draws into a first temporary, the first effect writes a
        // second, and the second effect writes the target.
        ImageEffect* next = nextEffect(*camera.gameObject(), scan);
        RenderTexture* output = next ? RenderTexturePool::GetTemporary(data.cameraTargetDescriptor, FilterMode::Bilinear)
                                     : target;
        effect->OnRenderImage(image, output);
        // The image here is a temporary on each pass: the loop starts with one when an effect
        // exists, and the target becomes the image just as the loop ends. The target is therefore
        // not handed back to the pool.
        RenderTexturePool::ReleaseTemporary(image);
        image = output;
        effect = next;
    }
}

void renderCamera(Camera& camera, PipelineAsset* asset) {
    // Declared outside the try block, so the camera is still the current one while a failure is
    // logged.
    const CameraScope scope(camera);
    try {
        if (asset != nullptr) {
            // A placeholder: RenderSingleCamera ignores the context it is given and builds its own
            // once the camera data is ready.
            RenderContext context(nullptr);
            RenderPipeline::RenderSingleCamera(context, camera);
        } else {
            renderBuiltIn(camera);
        }
    } catch (const std::exception& failure) {
        Debug::LogException(failure, "while rendering camera '" + camera.name() + "'");
    } catch (...) {
        Debug::LogError("unknown exception while rendering camera '" + camera.name() + "'");
    }
}

}  // namespace

// Creates the screen texture on first use and replaces it when the screen size differs. The old
// texture is destroyed then, so a reference from an earlier call must not be kept across a resize.
RenderTexture& RenderPipeline::BackBuffer() {
    std::shared_ptr<RenderTexture>& screen = frame().backBuffer;
    if (!screen || screen->width() != Screen::width || screen->height() != Screen::height) {
        if (screen) Object::Destroy(screen.get());
        screen = std::make_shared<RenderTexture>("Screen", RenderTextureDescriptor{Screen::width, Screen::height});
        screen->Create();
    }
    return *screen;
}

void RenderPipeline::RenderFrame() {
    PipelineAsset* asset = CurrentRenderPipeline();
    // With no pipeline and no image effects there is nothing for this path to do, but the pool is
    // still told that the frame has ended.
    if (asset != nullptr || ImageEffect::count() > 0) {
        std::vector<Camera*>& cameras = frame().cameras;
        Camera::GetAllCameras(cameras);
        InsertionSort(cameras, [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
        for (Camera* camera : cameras) {
            // An earlier camera's frame may have switched this one off.
            if (IsAlive(camera) && camera->isActiveAndEnabled()) renderCamera(*camera, asset);
        }
    }
    RenderTexturePool::EndFrame();
}

void RenderPipeline::RenderCamera(Camera& camera) {
    if (!IsAlive(&camera)) return;
    const bool executing = BlitExecutor::enabled();
    BlitExecutor::setEnabled(true);
    renderCamera(camera, CurrentRenderPipeline());
    // A plain restore is enough, because renderCamera catches what the rendering throws and
    // control comes back here.
    BlitExecutor::setEnabled(executing);
}

void RenderPipeline::RenderSingleCamera(RenderContext& /*caller*/, Camera& camera) {
    PipelineAsset* asset = CurrentRenderPipeline();
    if (asset == nullptr) return;
    // Needed for callers that come here directly. Under renderCamera it sets the same id again and
    // puts it back.
    const CameraScope scope(camera);
    {
        // The event's context has no camera data, so its camera target is the screen even if this
        // camera has a target texture.
        RenderContext early(nullptr);
        RenderPipelineManager::BeginCameraRendering(early, camera);
    }
    // A callback may have destroyed the camera, and everything below reads it.
    if (!IsAlive(&camera)) return;
    RenderingData renderingData;
    renderingData.asset = asset;
    renderingData.cameraData = cameraDataFor(camera, asset);
    renderingData.maxAdditionalLights = asset->maxAdditionalLightsCount();
    renderingData.supportsMainLightShadows = asset->supportsMainLightShadows && renderingData.cameraData.extra->renderShadows;
    PipelineRenderer* renderer = asset->GetRenderer(renderingData.cameraData.extra->rendererIndex);
    if (renderer == nullptr) return;
    renderingData.cameraData.renderer = renderer;
    // The context keeps a pointer into renderingData, so both have to stay in place until Render
    // returns.
    RenderContext context(&renderingData.cameraData);
    renderer->Render(context, renderingData);
}

// Drops the screen texture; the next BackBuffer call makes a new one.
void RenderPipeline::ResetForTests() {
    if (frame().backBuffer) Object::Destroy(frame().backBuffer.get());
    frame().backBuffer.reset();
}

}  // namespace engine

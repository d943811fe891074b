/*
 * Owns the outline pass and queues it for the renderer. Create must run first, since
 * AddRenderPasses does nothing without a pass.
 */
#include "effects/render/EdgeDetectRenderFeature.h"

#include "effects/render/EdgeDetectBlock.h"
#include "engine/pipeline/PipelineRenderer.h"
#include "engine/pipeline/VolumeStack.h"
#include "engine/services/Debug.h"

void EdgeDetectRenderFeature::Create() {
    // Registered so that the pass can ask a camera's volume stack for this block.
    engine::VolumeStack::RegisterType<EdgeDetectBlock>();
    m_ScriptablePass = std::make_unique<EdgeDetectRenderPass>();
    m_ScriptablePass->renderPassEvent = engine::RenderPassEvent::BeforeRenderingTransparents;
}

void EdgeDetectRenderFeature::AddRenderPasses(engine::PipelineRenderer& renderer, engine::RenderingData&) {
    if (!m_ScriptablePass) return;
    // The colour target is taken anew at each call; the second argument is the value that Execute
    // and FrameCleanup test for.
    m_ScriptablePass->Setup(renderer.cameraColorTarget(), engine::RenderTargetIdentifier::CameraTarget());
    renderer.EnqueuePass(m_ScriptablePass.get());
}

void EdgeDetectRenderFeature::Dispose() { engine::Debug::Log("Release EdgeDetectTestTexture due to Dispose"); }

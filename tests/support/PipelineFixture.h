/*
 * Gives each test a known rendering setup and short helpers to fill the scene. The constructor
 * clears the pipeline's global state and then installs an asset in the graphics settings; the
 * destructor undoes this in reverse. Tests create cameras and renderers, attach flat paints to the
 * renderers, let the pipeline run, and read back what it recorded. Since the state involved is
 * static, tests of this kind cannot overlap within one process.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/bundle/RenderAssets.h"
#include "engine/camera/Camera.h"
#include "engine/pipeline/BlitExecutor.h"
#include "engine/pipeline/CameraRenderData.h"
#include "engine/pipeline/FlatRectPaint.h"
#include "engine/pipeline/GraphicsSettings.h"
#include "engine/pipeline/PipelineAsset.h"
#include "engine/pipeline/RenderPipeline.h"
#include "engine/pipeline/RenderPipelineManager.h"
#include "engine/pipeline/RenderRecord.h"
#include "engine/pipeline/RenderTexturePool.h"
#include "engine/pipeline/ShaderGlobals.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/services/Screen.h"
#include "tests/support/WorldTest.h"

namespace pipelinetest {

// A world with an active pipeline asset (renderer 0 forward, renderer 1 UI) on a small screen,
// and the pipeline's static state reset before and after each test.
class PipelineTest : public testsupport::WorldTest {
protected:
    // The reset comes first, so that leftovers of an earlier test cannot affect the asset
    // installed afterwards.
    PipelineTest() {
        ResetPipelineState();
        engine::Screen::width = 32;
        engine::Screen::height = 18;
        asset = std::make_shared<engine::PipelineAsset>("Pipeline");
        forward = std::make_shared<engine::ForwardRendererData>();
        ui = std::make_shared<engine::UIRendererData>();
        asset->rendererDataList = {forward, ui};
        engine::GraphicsSettings::renderPipelineAsset = asset;
    }
    // The settings let go of the asset before the members do, so the fixture's own references are
    // not outlived by a global one. This body runs before the base class is torn down. The screen
    // goes back to a fixed 1280 by 720, not to a size saved earlier.
    ~PipelineTest() override {
        engine::GraphicsSettings::renderPipelineAsset.reset();
        engine::QualitySettings::renderPipeline.reset();
        asset.reset();
        forward.reset();
        ui.reset();
        ResetPipelineState();
        engine::Screen::width = 1280;
        engine::Screen::height = 720;
    }

    // Blitting on real pixels is left disabled and without registered passes. A test that checks
    // pixels has to enable the executor and register its shaders itself, after the constructor has
    // run.
    static void ResetPipelineState() {
        engine::BlitExecutor::setEnabled(false);
        engine::BlitExecutor::ClearRegistrations();
        engine::ShaderGlobals::ResetForTests();
        engine::RenderTexturePool::ResetForTests();
        engine::RenderRecord::Clear();
        engine::RenderPipelineManager::ResetForTests();
        engine::RenderPipeline::ResetForTests();
    }

    // A scene camera as games author them: post-processing on.
    engine::Camera* MakeCamera(const std::string& name, float depth = 0, int rendererIndex = -1) {
        // The scene object owns the component; callers get a plain pointer that is valid only
        // while that object lives.
        auto* camera = engine::GameObject::Create(name)->AddComponent<engine::Camera>();
        camera->depth = depth;
        engine::CameraRenderData& data = engine::CameraRenderData::Of(*camera);
        data.rendererIndex = rendererIndex;
        data.renderPostProcessing = true;
        return camera;
    }

    // A renderer whose material has the shader's pass tags and the queue.
    engine::MeshRenderer* MakeRenderer(const std::string& name, int layer, std::vector<std::string> passTags = {},
                                       int queue = 2000) {
        engine::GameObject* object = engine::GameObject::Create(name);
        object->setLayer(layer);
        // Each call builds its own shader and material, so a test can alter one renderer's tags or
        // queue without touching another's. The renderer keeps the material alive through its
        // shared pointer.
        auto shader = std::make_shared<engine::Shader>(name + " shader");
        shader->passTags = std::move(passTags);
        auto material = std::make_shared<engine::Material>(name + " material", shader);
        material->renderQueue = queue;
        auto* renderer = object->AddComponent<engine::MeshRenderer>();
        renderer->sharedMaterial = material;
        return renderer;
    }

    // Adds a component to the renderer's own object and returns it, so a test can change the
    // values later. The default normal points along negative z.
    engine::FlatRectPaint* Paint(engine::Renderer* renderer, engine::Rect rect, engine::Color color, float depth,
                                 engine::Vector3 normal = {0, 0, -1}) {
        auto* paint = renderer->gameObject()->AddComponent<engine::FlatRectPaint>();
        paint->viewportRect = rect;
        paint->color = color;
        paint->depth = depth;
        paint->normal = normal;
        return paint;
    }

    // The recorded operations of the last frame, as "buffer:op" strings.
    static std::vector<std::string> RecordedOps() {
        // Entries keep their recorded order, so a test can compare the whole list to check
        // sequence as well as content.
        std::vector<std::string> ops;
        for (const auto& entry : engine::RenderRecord::entries())
            ops.push_back(std::string(entry.bufferName()) + ":" + engine::ToString(entry.command.op));
        return ops;
    }

    // Shared with the graphics settings: changes a test makes here reach the installed asset
    // directly.
    std::shared_ptr<engine::PipelineAsset> asset;
    std::shared_ptr<engine::ForwardRendererData> forward;
    std::shared_ptr<engine::UIRendererData> ui;
};

}  // namespace pipelinetest

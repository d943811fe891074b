#pragma once
#include <string>

#include "engine/bundle/RenderAssets.h"
#include "engine/scene/LayerNames.h"
#include "tests/support/PipelineFixture.h"
#include "tests/support/ShaderStandIns.h"

namespace effectstest {

// The pipeline fixture with the game's shaders known to the engine by name, so the features
// make their materials, and the CPU stand-ins of those shaders registered for real-pixel checks.
class EffectsTest : public pipelinetest::PipelineTest {
protected:
    static constexpr const char* kOverlayShader = "UI/Overlay Composition";

    EffectsTest() {
        for (const char* name : {"Hidden/Outline Post Process", "Hidden/Normals Texture", "Hidden/CopyDepth",
                                 "ZB/Mobile RapidBlur", "Projector/Multiply", "Hidden/Shadow", kOverlayShader})
            engine::Shader::AddBuiltin(name);
        shaderstandins::RegisterAll(kOverlayShader);
    }
    ~EffectsTest() override { engine::Shader::ResetBuiltinsForTests(); }

    static int Layer(const char* name) { return engine::LayerMask::NameToLayer(name); }
};

}  // namespace effectstest

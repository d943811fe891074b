/*
 * Checks an outline drawn around player characters, from the component that installs it to the
 * pixels on screen. The component tests toggle it and count the features in the forward renderer's
 * data. The pass tests put a feature into that renderer directly, run a frame and read the
 * recorded commands, including what cameras, the pipeline and volumes switch off. The last test
 * switches on BlitExecutor before its frame and looks for black pixels around a painted rectangle.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "effects/render/CartoonOutline.h"
#include "effects/render/EdgeDetectBlock.h"
#include "effects/render/EdgeDetectRenderFeature.h"
#include "engine/pipeline/CameraMatrices.h"
#include "engine/pipeline/Volume.h"
#include "engine/pipeline/VolumeStack.h"
#include "engine/scene/Transform.h"
#include "tests/effects/EffectsFixture.h"
#include "tests/support/EngineLogCapture.h"

namespace {

using engine::RenderOp;

// Counts the features by name, so a second copy added by mistake would show up as 2.
int cartoonFeatures(const engine::RendererData& data) {
    return static_cast<int>(std::count_if(data.rendererFeatures.begin(), data.rendererFeatures.end(),
                                          [](const auto& f) { return f->name() == CartoonOutline::kFeatureName; }));
}

class CartoonOutlineTest : public effectstest::EffectsTest {
protected:
    // Returns an outline whose feature is in place. The renderer data is known only after the
    // first frame, so the outline has to be disabled and enabled again to add the feature.
    CartoonOutline* AddOutline() {
        auto* outline = engine::GameObject::Create("outline")->AddComponent<CartoonOutline>();
        Frames(1);  // starts: takes the pipeline's first renderer data
        outline->setEnabled(false);
        outline->setEnabled(true);
        return outline;
    }
};

TEST_F(CartoonOutlineTest, TwoOutlinesShareOneFeatureAndDisablingEitherRemovesIt) {
    CartoonOutline* first = AddOutline();
    EXPECT_EQ(first->rendererData, forward);
    // The second outline finds a feature of that name already present and adds none, so the count
    // stays at 1.
    CartoonOutline* second = AddOutline();
    EXPECT_EQ(cartoonFeatures(*forward), 1);
    EXPECT_TRUE(forward->isInvalidated());
    // Neither outline counts the other's use: this removes the shared feature although the first
    // outline is still enabled.
    second->setEnabled(false);
    EXPECT_EQ(cartoonFeatures(*forward), 0);
    first->setEnabled(true);
    EXPECT_EQ(cartoonFeatures(*forward), 0) << "already enabled: nothing runs";
}

TEST_F(CartoonOutlineTest, TheFirstEnablingWaitsForTheRendererDataAndLaterOnesAddTheFeature) {
    auto* outline = engine::GameObject::Create("outline")->AddComponent<CartoonOutline>();
    EXPECT_EQ(cartoonFeatures(*forward), 0);
    // The frame supplies the renderer data but does not make up for the enabling that came too
    // early; only the next one adds the feature.
    Frames(1);
    EXPECT_EQ(cartoonFeatures(*forward), 0);
    outline->setEnabled(false);
    outline->setEnabled(true);
    EXPECT_EQ(cartoonFeatures(*forward), 1);
}

TEST_F(CartoonOutlineTest, WithoutAPipelineItDoesNothingAndARemovedFeatureIsDisposedWithALog) {
    CartoonOutline* outline = AddOutline();
    // The camera lets a frame be drawn with the feature before it is taken out.
    MakeCamera("Main");
    Frames(1);
    // Capturing begins only now, so the single message counted below comes from the removal and
    // not from the frames before it.
    testsupport::EngineLogCapture log;
    outline->setEnabled(false);
    Frames(1);
    ASSERT_EQ(log.count(engine::LogType::Log), 1u);
    EXPECT_EQ(log.messages().front().condition, "Release EdgeDetectTestTexture due to Dispose");

    // With the pipeline gone an outline has no renderer data to take, so enabling it again must
    // leave the forward renderer alone.
    engine::GraphicsSettings::renderPipelineAsset.reset();
    auto* orphan = engine::GameObject::Create("orphan")->AddComponent<CartoonOutline>();
    Frames(1);
    orphan->setEnabled(false);
    orphan->setEnabled(true);
    EXPECT_EQ(orphan->rendererData, nullptr);
    EXPECT_EQ(cartoonFeatures(*forward), 0);
}

// A camera, the feature on the forward renderer and a player character painted in the middle.
class EdgePass : public effectstest::EffectsTest {
protected:
    EdgePass() {
        feature->setName("Cartoon");
        forward->rendererFeatures.push_back(feature);
        camera = MakeCamera("Main");
        player = MakeRenderer("player", Layer("Player"), {"ToonDepthNormalRender"});
        player->transform()->setPosition({0, 0, 5});
        // The scenery carries the same shader tag as the player and differs in its layer, so a
        // draw that lists only the player proves the layer filter.
        scenery = MakeRenderer("scenery", Layer("Scene"), {"ToonDepthNormalRender"});
        scenery->transform()->setPosition({0, 0, 8});
    }
    // The registered volume types are shared by all tests, so the block is taken out here to keep
    // one test's registration from reaching the next.
    ~EdgePass() override { engine::VolumeStack::UnregisterType<EdgeDetectBlock>(); }

    // Operations of the outline's own command buffer in the last frame.
    std::vector<std::string> EdgeOps() {
        std::vector<std::string> ops;
        for (const auto& entry : engine::RenderRecord::entries()) {
            if (entry.bufferName() == EdgeDetectRenderPass::k_RenderTag) ops.push_back(engine::ToString(entry.command.op));
        }
        return ops;
    }
    // Names the renderers drawn with the depth-normal shader tag in the last frame, in drawing
    // order; draws with other tags are passed over.
    std::vector<std::string> OutlinedRenderers() {
        std::vector<std::string> names;
        for (const auto& entry : engine::RenderRecord::Of(RenderOp::DrawRenderers)) {
            if (entry.command.drawing.shaderPassTagId != engine::ShaderProperty::ToID("ToonDepthNormalRender")) continue;
            for (const engine::Renderer* r : engine::RenderRecord::DrawnBy(entry.command)) names.push_back(r->gameObject()->name());
        }
        return names;
    }
    // Adds a volume with an empty profile and returns the block inside it. The profile owns the
    // block, so callers must not delete it.
    EdgeDetectBlock* VolumeOverride() {
        auto* volume = engine::GameObject::Create("postprocess")->AddComponent<engine::Volume>();
        volume->profile = std::make_shared<engine::VolumeProfile>();
        return volume->profile->Add<EdgeDetectBlock>();
    }

    // Shared with the forward renderer's list, so a test can look into the pass and its materials
    // after a frame.
    std::shared_ptr<EdgeDetectRenderFeature> feature = std::make_shared<EdgeDetectRenderFeature>();
    engine::Camera* camera = nullptr;
    engine::MeshRenderer* player = nullptr;
    engine::MeshRenderer* scenery = nullptr;
};

TEST_F(EdgePass, RedrawsOnlyPlayerRenderersAndReleasesItsTemporaries) {
    Frames(1);
    EXPECT_EQ(OutlinedRenderers(), std::vector<std::string>{"player"});
    // A complete outline records three blits and two global textures; the gate tests below tell a
    // full frame from a partial one by these.
    EXPECT_EQ(EdgeOps(), (std::vector<std::string>{"Blit", "SetGlobalTexture", "GetTemporaryRT", "Blit",
                                                   "SetGlobalTexture", "Blit"}));
    // Searches the commands of every buffer, since the temporary has to be found by its name to
    // check its depth bits and filter.
    const auto normals = std::find_if(engine::RenderRecord::entries().begin(), engine::RenderRecord::entries().end(),
                                      [](const auto& e) { return e.command.op == RenderOp::GetTemporaryRT &&
                                                                 e.command.name() == "m_CameraNormalsTexture"; });
    ASSERT_NE(normals, engine::RenderRecord::entries().end());
    EXPECT_EQ(normals->command.descriptor.depthBufferBits, 24);
    EXPECT_EQ(normals->command.filter, engine::FilterMode::Point);
    // Both counts matter: nothing may still be borrowed after the frame, and nothing may have been
    // lost on the way.
    EXPECT_EQ(engine::RenderTexturePool::outstanding(), 0);
    EXPECT_EQ(engine::RenderTexturePool::leaked(), 0);
    const auto& material = *feature->m_ScriptablePass->EdgeDetectMat;
    EXPECT_FLOAT_EQ(material.floats.at("_DepthThreshold"), 0.8f);
    EXPECT_FLOAT_EQ(material.floats.at("_DepthNormalThresholdScale"), 7);
    EXPECT_EQ(material.colors.at("_Color"), (engine::Color{0, 0, 0, 1}));
    // The inverse of the projection takes clip-space positions back to view space, so it has to
    // match the camera being drawn.
    EXPECT_EQ(material.matrices.at("_ClipToView"), engine::CameraMatrices::Projection(*camera).inverse());
}

// A change to the set-up and what the frame should still draw. The arrange step is a plain
// function pointer, so its lambdas cannot capture and must work through their two arguments.
struct GateCase {
    const char* name;
    void (*arrange)(EdgePass&, engine::Camera&);
    bool normals;
    bool edges;
};

void PrintTo(const GateCase& c, std::ostream* out) { *out << c.name; }

// The lambdas in the table stand outside the class and cannot call the protected helpers, so this
// fixture offers public ways to them. The lambdas cast to it, which holds because every test of
// this suite is an EdgePassGates.
class EdgePassGates : public EdgePass, public ::testing::WithParamInterface<GateCase> {
public:
    EdgeDetectBlock* Override() { return VolumeOverride(); }
    void RunFrame() { Frames(1); }
};

TEST_P(EdgePassGates, DecideWhatTheFrameDraws) {
    GetParam().arrange(*this, *camera);
    Frames(1);
    const std::vector<std::string> ops = EdgeOps();
    // Setting a global texture marks the normals as drawn, and exactly three blits mark the edges;
    // a frame with normals alone has fewer.
    const bool normals = std::find(ops.begin(), ops.end(), "SetGlobalTexture") != ops.end();
    const bool edges = std::count(ops.begin(), ops.end(), "Blit") == 3;
    EXPECT_EQ(normals, GetParam().normals);
    EXPECT_EQ(edges, GetParam().edges);
    EXPECT_EQ(engine::RenderTexturePool::outstanding(), 0);
}

// Two volume cases differ only in how they set the value: Override also raises the flag that makes
// it count, while setValue stores it without the flag, so the effect stays on.
INSTANTIATE_TEST_SUITE_P(
    Table, EdgePassGates,
    ::testing::Values(
        GateCase{"Defaults", [](EdgePass&, engine::Camera&) {}, true, true},
        GateCase{"PostProcessingOffOnTheCamera",
                 [](EdgePass&, engine::Camera& c) { engine::CameraRenderData::Of(c).renderPostProcessing = false; }, false,
                 false},
        GateCase{"PostProcessingOffInThePipeline",
                 [](EdgePass&, engine::Camera&) { engine::GraphicsSettings::renderPipelineAsset->postProcessOpen = false; },
                 false, false},
        GateCase{"AVolumeSwitchesTheEffectOff",
                 [](EdgePass& t, engine::Camera&) { static_cast<EdgePassGates&>(t).Override()->enableEffect.Override(false); },
                 false, false},
        GateCase{"AVolumeSettingWithoutItsOverrideFlagIsIgnored",
                 [](EdgePass& t, engine::Camera&) { static_cast<EdgePassGates&>(t).Override()->enableEffect.setValue(false); },
                 true, true},
        GateCase{"NoBlockKindInTheStack",
                 [](EdgePass& t, engine::Camera&) {
                     // One normal frame runs before the block kind is removed, so the frame that
                     // the test draws next finds the stack without it.
                     static_cast<EdgePassGates&>(t).RunFrame();
                     engine::VolumeStack::UnregisterType<EdgeDetectBlock>();
                 },
                 false, false},
        GateCase{"SceneViewCameraGetsNormalsOnly",
                 [](EdgePass&, engine::Camera& c) { engine::CameraRenderData::Of(c).cameraType = engine::CameraType::SceneView; },
                 true, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EdgePass, AMissingMaterialIsLoggedOnceAndTheFeatureStaysInTheRenderer) {
    // The second camera and the three frames below give the missing material several chances to be
    // reported, yet one error is expected.
    MakeCamera("Second", 1);
    Frames(1);
    // The material is dropped after a frame has drawn with it, so the pass must notice the loss
    // during later frames.
    feature->m_ScriptablePass->NormalMat.reset();
    testsupport::EngineLogCapture log;
    Frames(3);
    ASSERT_EQ(log.count(engine::LogType::Error), 1u);
    EXPECT_NE(log.messages().front().condition.find("NormalMat材质没找到！"), std::string::npos);
    EXPECT_TRUE(EdgeOps().empty());
}

TEST_F(EdgePass, EdgesAppearOnlyAlongTheDepthStepOfAPlayerCharacter) {
    engine::BlitExecutor::setEnabled(true);
    engine::Screen::width = 16;
    engine::Screen::height = 12;
    camera->backgroundColor = engine::Color::white();
    // The rectangle lies at depth 0.3 with one normal throughout, so an edge can only arise where
    // its depth meets the background.
    Paint(player, {0.25f, 0.25f, 0.5f, 0.5f}, engine::Color{0.5f, 0.5f, 0.5f, 1}, 0.3f, {0, 0, -1});
    Frames(1);
    const engine::PixelImage& screen = engine::RenderPipeline::BackBuffer().colorPixels();
    int edges = 0;
    for (int y = 0; y < screen.height(); ++y) {
        for (int x = 0; x < screen.width(); ++x) {
            const bool isEdge = screen.At(x, y) == engine::Color::black();
            edges += isEdge ? 1 : 0;
            // The rectangle covers pixels 4..11 across and 3..8 up; edges sit within a pixel of its border.
            const bool nearBorder = x >= 3 && x <= 12 && y >= 2 && y <= 9 && !(x >= 5 && x <= 10 && y >= 4 && y <= 7);
            // Near the border means inside 3..12 by 2..9 but outside 5..10 by 4..7, which leaves a
            // band one pixel to either side of the outline.
            if (isEdge) {
                EXPECT_TRUE(nearBorder) << x << "," << y;
            }
        }
    }
    // The rectangle is 8 by 6 pixels, so an outline along all four sides has at least 28.
    EXPECT_GE(edges, 2 * (8 + 6)) << "every side of the rectangle is outlined";
    // Pixel (7, 5) lies within the inner box of 5..10 by 4..7, where no edge may appear.
    EXPECT_EQ(screen.At(7, 5), (engine::Color{0.5f, 0.5f, 0.5f, 1})) << "the inside keeps its colour";
    EXPECT_EQ(screen.At(0, 0), engine::Color::white());
}

}  // namespace

/*
 * Places an effect in front of a widget from Lua and checks the sorting values it ends up with,
 * along with its place in the panels' list of UI particles. The first script creates the layer and
 * aims it at the widget, then frames run so that the layer can work on the renderer. The second
 * script clears the target and edits the list by hand, while the sorting values stay as they were.
 */
#include <memory>
#include <string>

#include "effects/lua/EffectsExports.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/widgets/Panel.h"
#include "engine/widgets/TextureWidget.h"
#include "tests/support/BoundScripts.h"
#include "tests/support/WorldTest.h"
#include "ui/lua/UIExports.h"

namespace {

using engine::GameObject;

// A real interpreter with the UI's and the effects' exports, over a panel with one widget and
// an effect of one renderer under it.
class ParticleLayerLua : public testsupport::WorldTest {
protected:
    // The scene is built after the interpreter has started; scripts look objects up by name only
    // when they run. The panel's order of 10 and the renderer's own 2 are chosen so that their
    // sum, 12, can be told from either one.
    ParticleLayerLua() {
        UIExports::Register();
        EffectsExports::Register();
        scripts.Start();
        auto* panel = GameObject::Create("panel")->AddComponent<engine::Panel>();
        panel->sortingOrder = 10;
        widget = GameObject::Create("icon", panel->transform())->AddComponent<engine::TextureWidget>();
        GameObject* effect = GameObject::Create("effect", panel->transform());
        renderer = effect->AddComponent<engine::MeshRenderer>();
        renderer->sharedMaterial = std::make_shared<engine::Material>("glow", nullptr);
        renderer->sortingOrder = 2;
    }
    // Stopping comes first, so no script is left running against unregistered exports.
    ~ParticleLayerLua() override {
        scripts.Stop();
        EffectsExports::Unregister();
        UIExports::Unregister();
    }

    luatest::BoundScripts scripts;
    engine::TextureWidget* widget = nullptr;
    engine::MeshRenderer* renderer = nullptr;
};

TEST_F(ParticleLayerLua, AScriptPutsAnEffectInFrontOfAWidgetAndListsItWithThePanels) {
    // The layer is stored in a global, because the second script is a separate chunk and could not
    // see a local of this one.
    ASSERT_TRUE(scripts.Run(R"(
        local effect = GameObject.Find("effect")
        layer = effect:AddComponent("ParticleLayer")
        layer.type = ParticleLayer.RenderType.FRONT
        layer.target = GameObject.Find("icon"):GetComponent("TextureWidget")
    )"));
    Frames(2);
    EXPECT_EQ(renderer->material()->renderQueue, 3001);
    // Clearing the target takes the layer off the list, yet AddUIParticle accepts it again without
    // one. Order and queue are read last, after the removal.
    ASSERT_TRUE(scripts.Run(R"(
        listed = #Panel.uiParticles
        layer.target = nil
        unlisted = #Panel.uiParticles
        Panel.AddUIParticle(layer)
        relisted = #Panel.uiParticles
        Panel.RemoveUIParticle(layer)
        renderer = GameObject.Find("effect"):GetComponent("MeshRenderer")
        order, queue = renderer.sortingOrder, renderer.material.renderQueue
    )"));
    EXPECT_EQ(scripts.Global<int>("listed"), 1);
    EXPECT_EQ(scripts.Global<int>("unlisted"), 0);
    EXPECT_EQ(scripts.Global<int>("relisted"), 1);
    // 10 from the panel plus 2 of the renderer's own; neither clearing the target nor removing the
    // layer has undone this.
    EXPECT_EQ(scripts.Global<int>("order"), 12);
    EXPECT_EQ(scripts.Global<int>("queue"), 3001);
    // The streamed message is evaluated only when the check fails, so the first report is read
    // only if there is one.
    EXPECT_TRUE(scripts.recorder.reports.empty()) << scripts.recorder.reports[0].message;
}

}  // namespace

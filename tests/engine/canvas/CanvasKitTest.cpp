/*
 * Checks which material a canvas graphic draws with and what the texture slots accept. Components
 * go onto UI or plain objects, then materials, shaders or textures are swapped through the setters
 * and read back through the getters. The comparisons are between shared pointers, so they test
 * identity: two shaders with equal names still count as different. The default materials outlive a
 * single test, so the test that changes their shaders restores them on exit.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/bundle/Asset.h"
#include "engine/bundle/RenderAssets.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/RawImage.h"
#include "engine/canvas/Text.h"
#include "engine/scene/GameObject.h"
#include "engine/widgets/TextureWidget.h"
#include "tests/support/WorldTest.h"

namespace {

using engine::Graphic;
using engine::Material;
using engine::Shader;

// The default materials are process-wide; a test that re-points one puts its shader back.
class DefaultShaderRestorer {
public:
    explicit DefaultShaderRestorer(std::shared_ptr<Material> material)
        : material_(std::move(material)), shader_(material_->shader()) {}
    // Runs on scope exit, also when a fatal assertion returns from the test early, so a changed
    // shader does not leak into tests run later in the same process.
    ~DefaultShaderRestorer() { material_->setShader(shader_); }

private:
    // Must stay declared before shader_: members are initialised in declaration order, and shader_
    // is read through material_ because the constructor's parameter has been moved from by then.
    std::shared_ptr<Material> material_;
    std::shared_ptr<Shader> shader_;
};

class CanvasGraphic : public testsupport::WorldTest {
protected:
    engine::GameObject* object = engine::GameObject::CreateUI("panel");
};

TEST_F(CanvasGraphic, DefaultMaterialsAreDistinctAndOnTheEngineUiShader) {
    const std::vector<std::shared_ptr<Material>> defaults = {
        Graphic::DefaultGraphicMaterial(), Graphic::DefaultGrayMaterial(), engine::Text::DefaultTextMaterial()};
    for (std::size_t i = 0; i < defaults.size(); ++i) {
        SCOPED_TRACE(defaults[i]->name());
        // Ends the test on a null shader; otherwise the next check would also pass if Find
        // returned null.
        ASSERT_TRUE(defaults[i]->shader());
        EXPECT_EQ(defaults[i]->shader(), Shader::Find("UI/Default"));
        // Looks back at earlier entries, so a pair is compared once: i = 0 compares nothing, i = 2
        // compares the text material with the two before it.
        for (std::size_t j = 0; j < i; ++j) EXPECT_NE(defaults[i], defaults[j]);
    }
    EXPECT_EQ(Graphic::DefaultGrayMaterial()->name(), "Default Gray UI");
}

TEST_F(CanvasGraphic, WithoutItsOwnMaterialEachGraphicDrawsWithItsKindsDefault) {
    struct Case {
        const char* kind;
        Graphic* graphic;
        std::shared_ptr<Material> expected;
    };
    const std::vector<Case> cases = {
        {"image", object->AddComponent<engine::Image>(), Graphic::DefaultGraphicMaterial()},
        {"raw image", object->AddComponent<engine::RawImage>(), Graphic::DefaultGraphicMaterial()},
        {"text", object->AddComponent<engine::Text>(), engine::Text::DefaultTextMaterial()},
    };
    auto own = std::make_shared<Material>("own", Shader::Find("Standard"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        EXPECT_EQ(c.graphic->material(), c.expected);
        c.graphic->setMaterial(own);
        EXPECT_EQ(c.graphic->material(), own);
        // Null is the way back to the default, not a material in its own right.
        c.graphic->setMaterial(nullptr);
        EXPECT_EQ(c.graphic->material(), c.expected);
    }
}

TEST_F(CanvasGraphic, AnUnloadedMaterialFallsBackToTheDefault) {
    auto* image = object->AddComponent<engine::Image>();
    auto loaded = std::make_shared<Material>("from a bundle", Shader::Find("UI/Default"));
    image->setMaterial(loaded);
    // The local shared pointer still holds the material, so the image's fallback has to come from
    // the destroyed state and not from a pointer that became null.
    engine::Object::Destroy(loaded.get());
    EXPECT_EQ(image->material(), Graphic::DefaultGraphicMaterial());
}

TEST_F(CanvasGraphic, GraphicsFollowADefaultWhoseShaderWasChanged) {
    // Both restorers have to exist before the setShader calls below, since they remember the
    // shader they find at construction.
    DefaultShaderRestorer restoreGraphic(Graphic::DefaultGraphicMaterial());
    DefaultShaderRestorer restoreText(engine::Text::DefaultTextMaterial());
    auto* image = object->AddComponent<engine::Image>();
    auto* text = object->AddComponent<engine::Text>();
    // Has the built-in shader's name but is a separate object; the last check shows that creating
    // it does not change what Find returns.
    auto fromBundle = std::make_shared<Shader>("UI/Default");

    Graphic::DefaultGraphicMaterial()->setShader(fromBundle);
    engine::Text::DefaultTextMaterial()->setShader(fromBundle);

    EXPECT_EQ(image->material()->shader(), fromBundle);
    EXPECT_EQ(text->material()->shader(), fromBundle);
    EXPECT_NE(fromBundle, Shader::Find("UI/Default"));
}

// Both texture slots accept every texture kind and hold nothing else.
TEST_F(CanvasGraphic, TextureSlotsKeepTexturesAndStoreOtherAssetsAsNull) {
    struct Case {
        std::shared_ptr<engine::Asset> asset;
        bool kept;
    };
    const std::vector<Case> cases = {
        {std::make_shared<engine::Texture2D>("t2d", 2, 2, std::vector<std::uint8_t>(16)), true},
        {std::make_shared<engine::RenderTexture>("rt", 64, 32), true},
        {std::make_shared<engine::Cubemap>("sky", 128), true},
        {std::make_shared<Material>("mat", nullptr), false},
        {std::make_shared<engine::Font>("font"), false},
        {nullptr, false},
    };
    auto* raw = object->AddComponent<engine::RawImage>();
    auto* widget = engine::GameObject::Create("widget")->AddComponent<engine::TextureWidget>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.asset ? c.asset->name() : "null");
        // Fills both slots first, so a null read afterwards proves that the rejected asset cleared
        // the old texture and not that the slot was empty from the start.
        raw->setTexture(std::make_shared<engine::RenderTexture>("previous", 1, 1));
        widget->setMainTexture(std::make_shared<engine::RenderTexture>("previous", 1, 1));
        raw->setTexture(c.asset);
        widget->setMainTexture(c.asset);
        EXPECT_EQ(raw->texture(), c.kept ? c.asset : nullptr);
        EXPECT_EQ(widget->mainTexture(), c.kept ? c.asset : nullptr);
    }
}

}  // namespace

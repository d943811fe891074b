/*
 * Exercises the engine's built-in resources, reached by path and kind through Resources::Load and
 * LoadAll. A factory registered with AddBuiltin makes its asset on the first successful load, and
 * later loads hand out that same object, whichever matching kind is asked for. The registry does
 * not belong to a World, so what one test adds stays for the next; the tests keep their own
 * entries under "Tests/".
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/bundle/Resources.h"
#include "engine/canvas/Image.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/World.h"
#include "engine/templates/GameObjectTemplate.h"
#include "engine/widgets/SpriteWidget.h"
#include "tests/support/EngineLogCapture.h"

using engine::AssetType;
using engine::GameObjectTemplate;
using engine::Resources;

namespace {

// The cast gives null both when nothing was loaded and when the loaded object has another class,
// so callers assert the result before using it.
std::shared_ptr<engine::Texture2D> loadTexture() {
    return std::dynamic_pointer_cast<engine::Texture2D>(Resources::Load("DefaultRes/DefaultTexture", AssetType::Texture2D));
}

std::shared_ptr<GameObjectTemplate> loadTemplate(const std::string& path) {
    return std::dynamic_pointer_cast<GameObjectTemplate>(Resources::Load(path, AssetType::GameObject));
}

std::vector<std::string> names(const std::vector<std::shared_ptr<engine::Object>>& objects) {
    std::vector<std::string> out;
    for (const auto& object : objects) out.push_back(object->name());
    return out;
}

// The three pointers are declared outside the inner scope so that they outlive the first World.
// Because they keep the old objects alive, a remade asset could not reuse the same address, and
// the pointer comparisons at the end really prove that nothing was made twice.
TEST(BuiltinResources, TheEnginesOwnAreMadeOnceAndOutliveWorldsAndUnloads) {
    std::shared_ptr<engine::Texture2D> texture;
    std::shared_ptr<GameObjectTemplate> sprite, image;
    {
        engine::World world;
        texture = loadTexture();
        ASSERT_TRUE(texture);
        EXPECT_EQ(texture->width(), 2);
        EXPECT_EQ(texture->height(), 2);
        // 2 x 2 pixels at four bytes each make 16 bytes.
        EXPECT_EQ(texture->bytes(), std::vector<std::uint8_t>(16, 0xff)) << "white, opaque";
        EXPECT_EQ(Resources::Load("DefaultRes/DefaultTexture", AssetType::Texture), texture);
        EXPECT_EQ(Resources::Load("DefaultRes/DefaultTexture", AssetType::Sprite), nullptr) << "a texture is no sprite";

        sprite = loadTemplate("DefaultRes/loading");
        ASSERT_TRUE(sprite && sprite->root());
        EXPECT_EQ(sprite->root()->name(), "loading");
        EXPECT_NE(sprite->root()->GetComponent<engine::SpriteWidget>(), nullptr);

        image = loadTemplate("DefaultRes/default_loading");
        ASSERT_TRUE(image && image->root());
        EXPECT_EQ(image->root()->name(), "default_loading");
        EXPECT_NE(dynamic_cast<engine::RectTransform*>(image->root()->transform()), nullptr);
        EXPECT_NE(image->root()->GetComponent<engine::Image>(), nullptr);

        // Loading a template must not place its root in the current world; only the template holds
        // it.
        EXPECT_TRUE(world.rootObjects().empty());
        Resources::UnloadAsset(texture.get());
        Resources::UnloadAsset(sprite.get());
        world.ClearScene();
        // The tick runs a whole frame after the clear, so destruction put off until then would
        // have happened before the checks below.
        world.Tick(0.02f);
    }
    engine::World next;
    EXPECT_EQ(loadTexture(), texture);
    EXPECT_EQ(loadTemplate("DefaultRes/loading"), sprite);
    EXPECT_FALSE(texture->IsDestroyed());
    EXPECT_NE(sprite->root(), nullptr);
    EXPECT_NE(image->root(), nullptr);
}

// Each path is asked for twice, so a miss that was remembered wrongly or reported only on a repeat
// would show. "defaultres/loading" differs from a real path only in case.
TEST(BuiltinResources, AMissingPathIsNullEveryTimeWithoutComplaint) {
    testsupport::EngineLogCapture log;
    for (int attempt = 0; attempt < 2; ++attempt) {
        EXPECT_EQ(Resources::Load("DefaultRes/nothing", AssetType::Object), nullptr);
        EXPECT_EQ(Resources::Load("defaultres/loading", AssetType::Object), nullptr) << "paths are exact";
    }
    EXPECT_TRUE(log.messages().empty());
}

TEST(BuiltinResources, LoadAllTakesAFolderAndAKind) {
    // The vectors are compared element by element, so the order counts too: "default_loading"
    // comes before "loading".
    EXPECT_EQ(names(Resources::LoadAll("DefaultRes", AssetType::GameObject)),
              (std::vector<std::string>{"default_loading", "loading"}));
    EXPECT_EQ(names(Resources::LoadAll("DefaultRes/", AssetType::Texture)), std::vector<std::string>{"DefaultTexture"});
    EXPECT_TRUE(Resources::LoadAll("Default", AssetType::Object).empty()) << "a folder, not a text prefix";
    // The empty path takes in every folder, so this sets only a lower bound and leaves room for
    // templates registered elsewhere.
    EXPECT_GE(Resources::LoadAll("", AssetType::GameObject).size(), 2u);
}

TEST(BuiltinResources, AFactoryRunsOnceAndOneThatFailsIsTriedAgain) {
    int calls = 0;
    Resources::AddBuiltin("Tests/Counted/text", [&calls] {
        ++calls;
        return std::make_shared<engine::TextAsset>("text", std::vector<std::uint8_t>{'h', 'i'});
    });
    const auto first = Resources::Load("Tests/Counted/text", AssetType::TextAsset);
    ASSERT_TRUE(first);
    // Asking by the base kind Object, then by folder, must reuse the asset already made, which
    // keeps the count at 1.
    EXPECT_EQ(Resources::Load("Tests/Counted/text", AssetType::Object), first);
    EXPECT_EQ(Resources::LoadAll("Tests/Counted", AssetType::Object).size(), 1u);
    EXPECT_EQ(calls, 1);

    int attempts = 0;
    Resources::AddBuiltin("Tests/Flaky", [&attempts]() -> std::shared_ptr<engine::Asset> {
        // The first attempt throws, the second returns null and the third succeeds. Neither
        // failure is remembered: both loads give null and log one error each, hence two errors,
        // and the third load still calls the factory.
        if (++attempts == 1) throw std::runtime_error("not yet");
        if (attempts == 2) return nullptr;
        return std::make_shared<engine::Font>("flaky");
    });
    testsupport::EngineLogCapture log;
    EXPECT_EQ(Resources::Load("Tests/Flaky", AssetType::Font), nullptr);
    EXPECT_EQ(Resources::Load("Tests/Flaky", AssetType::Font), nullptr);
    EXPECT_EQ(log.count(engine::LogType::Error), 2u);
    EXPECT_NE(log.messages().front().condition.find("not yet"), std::string::npos);
    EXPECT_TRUE(Resources::Load("Tests/Flaky", AssetType::Font));
    EXPECT_EQ(attempts, 3);

    // Registering a known path again replaces both the factory and the asset already made: the
    // text asset is no longer found there, and the font is.
    Resources::AddBuiltin("Tests/Counted/text", [] { return std::make_shared<engine::Font>("replacement"); });
    EXPECT_EQ(Resources::Load("Tests/Counted/text", AssetType::TextAsset), nullptr);
    EXPECT_EQ(Resources::Load("Tests/Counted/text", AssetType::Font)->name(), "replacement");
}

}  // namespace

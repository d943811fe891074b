/*
 * Writes small PNG files into a temporary data directory, hands them to WebManager by relative
 * path, and checks what the widgets show afterwards. Loaded images are cached by the name given
 * with the call, separately for textures and for sprite atlases, and these caches outlive a single
 * test. The fixture therefore clears them when it goes, and many tests read the cached counts to
 * tell whether a call stored anything. Pixels are told apart by their red value, which differs
 * from file to file where two images compete.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/images/TexturePixels.h"
#include "engine/pipeline/ShaderProperty.h"
#include "engine/scene/GameObject.h"
#include "engine/services/Application.h"
#include "resources/ResManager.h"
#include "resources/ResModule.h"
#include "resources/web/WebAtlas.h"
#include "resources/web/WebManager.h"
#include "resources/web/WebTexture.h"
#include "tests/support/AppDirs.h"
#include "tests/support/EncodedImages.h"
#include "tests/support/TempDir.h"
#include "tests/support/WorldTest.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;
using engine::Color32;
using engine::SpriteWidget;
using engine::TextureFormat;
using engine::TextureWidget;
using engine::WidgetAtlas;

// A 3 x 2 image whose top-left pixel is (r, 0, 0) and half transparent.
Bytes imageFile(std::uint8_t r) {
    // Six RGBA pixels, row by row from the top. Only the first gets alpha 128, so a test can tell
    // the top-left pixel from the others and see whether alpha survived.
    Bytes pixels;
    for (int i = 0; i < 6; ++i) pixels.insert(pixels.end(), {r, 0, 0, static_cast<std::uint8_t>(i == 0 ? 128 : 255)});
    return testsupport::EncodePng(3, 2, 4, pixels);
}

// Gives each test a world, an empty data directory and helpers that make files and widgets.
class WebManagerTest : public testsupport::WorldTest {
protected:
    // The directory member already exists when the constructor body runs, so its path can be used
    // here.
    WebManagerTest() { testsupport::ConfigureAppDirs(dir.path()); }
    // This body runs before the temporary directory and the base world are destroyed, so the
    // caches are emptied while both still exist.
    ~WebManagerTest() override {
        WebManager::Reset();
        engine::Application::Configure({});
    }

    fs::path data() const { return dir.path() / "data"; }
    // Takes names with subfolders, which it creates, and names with "..", which land beside the
    // data directory. The stream is a temporary, so the file is closed and complete when the
    // statement ends.
    void write(const std::string& name, const Bytes& bytes) {
        fs::create_directories((data() / name).parent_path());
        std::ofstream(data() / name, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                               static_cast<std::streamsize>(bytes.size()));
    }
    SpriteWidget* sprite(const std::string& name = "avatar") {
        return engine::GameObject::Create(name)->AddComponent<SpriteWidget>();
    }
    TextureWidget* texture() { return engine::GameObject::Create("picture")->AddComponent<TextureWidget>(); }
    // Null when the widget shows nothing or something other than a Texture2D, so tests assert on
    // it before reading pixels.
    static const engine::Texture2D* shown(const TextureWidget* widget) {
        return dynamic_cast<const engine::Texture2D*>(widget->mainTexture().get());
    }

    testsupport::TempDir dir;
};

TEST_F(WebManagerTest, ASpriteBecomesItsOwnOneSpriteAtlas) {
    write("avatars/a.png", imageFile(200));
    SpriteWidget* widget = sprite();
    WebManager::SetUISpriteRGBA("avatars/a.png", widget, "head_1");
    WidgetAtlas* atlas = widget->gameObject()->GetComponent<WidgetAtlas>();
    ASSERT_NE(atlas, nullptr);
    EXPECT_EQ(widget->atlas.get(), atlas);
    EXPECT_EQ(widget->spriteName, "head_1");
    ASSERT_EQ(atlas->sprites.size(), 1u);
    // The only sprite covers the whole 3 x 2 image from the origin.
    EXPECT_EQ(atlas->sprites[0], (engine::WidgetSprite{"head_1", 0, 0, 3, 2}));
    EXPECT_EQ(atlas->textureWidth, 3);
    EXPECT_EQ(atlas->textureHeight, 2);
    // No file named "unused" exists. The call succeeds because the name "head_1" is already
    // cached, which gives the test the very entry the widget was built from.
    const auto entry = WebAtlas::LoadImage("unused", "head_1", TextureFormat::RGBA32);
    EXPECT_EQ(atlas->material, entry->mMaterial);
    EXPECT_EQ(atlas->material->GetTexture(engine::ShaderProperty::ToID("_MainTex")), entry->mTexture.get());
    EXPECT_EQ(entry->mTexture->name(), "head_1");
}

TEST_F(WebManagerTest, AnExistingAtlasLosesItsMaterialAndSprites) {
    write("a.png", imageFile(200));
    SpriteWidget* widget = sprite();
    auto* atlas = widget->gameObject()->AddComponent<WidgetAtlas>();
    // Two old sprites against one new one, so both appending and replacing just the first would
    // show in the count.
    atlas->sprites = {{"old1"}, {"old2"}};
    atlas->material = std::make_shared<engine::Material>("old", nullptr);
    WebManager::SetUISpriteRGBA("a.png", widget, "head");
    // The atlas already on the object is reused; a second component is not added beside it.
    EXPECT_EQ(widget->gameObject()->GetComponents<WidgetAtlas>().size(), 1u);
    ASSERT_EQ(atlas->sprites.size(), 1u);
    EXPECT_EQ(atlas->sprites[0].name, "head");
    EXPECT_NE(atlas->material->name(), "old");
}

TEST_F(WebManagerTest, TheSameNameKeepsTheFirstImageUntilReset) {
    write("a.png", imageFile(10));
    write("b.png", imageFile(90));
    TextureWidget* first = texture();
    TextureWidget* second = texture();
    WebManager::SetUITextureRGBA("a.png", first, "chat");
    WebManager::SetUITextureRGBA("b.png", second, "chat");
    ASSERT_NE(shown(second), nullptr);
    // Compares addresses: the second call named another file but received the same texture object.
    EXPECT_EQ(shown(first), shown(second));
    // Row 1 is the upper row of the two-row image, since texture rows count from the bottom. This
    // reads the file's top-left pixel.
    EXPECT_EQ(engine::TexturePixels::GetPixel32(*shown(second), 0, 1).r, 10);

    SpriteWidget* one = sprite();
    SpriteWidget* two = sprite();
    WebManager::SetUISpriteRGBA("a.png", one, "head");
    WebManager::SetUISpriteRGBA("b.png", two, "head");
    EXPECT_EQ(one->atlas->material, two->atlas->material) << "one texture, material and sprite per name";

    // After the reset the same name is free again, so b.png is read this time and its red of 90
    // replaces the 10.
    WebManager::Reset();
    WebManager::SetUITextureRGBA("b.png", second, "chat");
    EXPECT_EQ(engine::TexturePixels::GetPixel32(*shown(second), 0, 1).r, 90);
}

TEST_F(WebManagerTest, DisposingUnusedLoadersAndTheModulesResetForgetTheImages) {
    write("a.png", imageFile(10));
    WebManager::SetUITextureRGBA("a.png", texture(), "t");
    WebManager::SetUISpriteRGBA("a.png", sprite(), "s");
    // One texture plus one atlas: each kind of widget fills its own cache.
    ASSERT_EQ(WebTexture::CachedCount() + WebAtlas::CachedCount(), 2u);
    // The widgets are still in the world and showing the images, yet both caches are emptied.
    ResManager::DisposeUnusedLoaders();
    EXPECT_EQ(WebTexture::CachedCount() + WebAtlas::CachedCount(), 0u);

    WebManager::SetUITextureRGBA("a.png", texture(), "t");
    ResModule::Reset();
    EXPECT_EQ(WebTexture::CachedCount(), 0u);
}

TEST_F(WebManagerTest, RgbDropsTheAlphaAndRgbaKeepsIt) {
    write("a.png", imageFile(200));
    TextureWidget* rgb = texture();
    TextureWidget* rgba = texture();
    // Separate names, so neither call can be answered with the other's cached texture.
    WebManager::SetUITextureRGB("a.png", rgb, "rgb");
    WebManager::SetUITextureRGBA("a.png", rgba, "rgba");
    ASSERT_NE(shown(rgb), nullptr);
    EXPECT_EQ(shown(rgb)->format(), TextureFormat::RGB24);
    // 3 pixels wide, 2 high and 3 bytes each make 18 bytes, with no row padding.
    EXPECT_EQ(shown(rgb)->bytes().size(), 3u * 2 * 3);
    // A format without alpha reads back as opaque. Red stays 200 in both formats, so the colour is
    // not multiplied by the alpha of 128.
    EXPECT_EQ(engine::TexturePixels::GetPixel32(*shown(rgb), 0, 1), (Color32{200, 0, 0, 255}));
    EXPECT_EQ(shown(rgba)->format(), TextureFormat::RGBA32);
    EXPECT_EQ(engine::TexturePixels::GetPixel32(*shown(rgba), 0, 1), (Color32{200, 0, 0, 128}));
}

// Every refused file leaves the widgets as they were and caches nothing, so the next call with
// the same name reads the file again.
struct BadFile {
    // Also becomes the suffix of the generated test's name, so it must hold only letters, digits
    // or underscores.
    const char* name;
    const char* path;
    Bytes bytes;  // written at "bad.png" when not empty
    // Makes the test framework print the case's name in its messages instead of the raw bytes.
    friend void PrintTo(const BadFile& c, std::ostream* os) { *os << c.name; }
};

class WebManagerRefuses : public WebManagerTest, public ::testing::WithParamInterface<BadFile> {};

TEST_P(WebManagerRefuses, ChangingAndCachingNothing) {
    const BadFile& c = GetParam();
    if (!c.bytes.empty()) write("bad.png", c.bytes);
    // A valid image really exists at the traversal path, so that case can only fail because of the
    // path itself, not for want of a file.
    write("../outside.png", imageFile(1));
    TextureWidget* picture = texture();
    SpriteWidget* widget = sprite();
    // Both calls use one name, and each cache is checked for it below.
    WebManager::SetUITextureRGBA(c.path, picture, "name");
    WebManager::SetUISpriteRGBA(c.path, widget, "name");
    EXPECT_EQ(picture->mainTexture(), nullptr);
    EXPECT_EQ(widget->atlas.get(), nullptr);
    EXPECT_EQ(widget->spriteName, "");
    EXPECT_EQ(WebTexture::CachedCount() + WebAtlas::CachedCount(), 0u);

    // Overwrites the bad file with a good one and retries with the same name and widget; a
    // remembered failure would leave the picture empty.
    write("bad.png", imageFile(30));
    WebManager::SetUITextureRGBA("bad.png", picture, "name");
    ASSERT_NE(shown(picture), nullptr) << "the name was not taken by the failure";
    EXPECT_EQ(engine::TexturePixels::GetPixel32(*shown(picture), 0, 1).r, 30);
}

// Half the file still begins with the PNG signature, so it is recognised as an image and fails
// only further into decoding.
Bytes truncatedImage() {
    Bytes file = imageFile(5);
    file.resize(file.size() / 2);
    return file;
}

INSTANTIATE_TEST_SUITE_P(Files, WebManagerRefuses,
                         ::testing::Values(BadFile{"Missing", "none.png", {}},
                                           BadFile{"NotAnImage", "bad.png", {'h', 'e', 'l', 'l', 'o'}},
                                           BadFile{"Truncated", "bad.png", truncatedImage()},
                                           BadFile{"Traversal", "../outside.png", {}},
                                           BadFile{"Absolute", "/etc/passwd", {}}),
                         [](const auto& info) { return std::string(info.param.name); });

// The atlas component is added before the image is loaded, so it remains on the object after a
// failure. The widget is not pointed at it.
TEST_F(WebManagerTest, AFailedSpriteDecodeKeepsOnlyTheAddedAtlas) {
    SpriteWidget* widget = sprite();
    WebManager::SetUISpriteRGBA("none.png", widget, "head");
    EXPECT_NE(widget->gameObject()->GetComponent<WidgetAtlas>(), nullptr);
    EXPECT_EQ(widget->atlas.get(), nullptr);
}

// Unlike a failed load, an empty path, an empty name or a null widget is turned away before an
// atlas is added, so the object stays as it was.
TEST_F(WebManagerTest, EmptyArgumentsDoNothing) {
    write("a.png", imageFile(10));
    SpriteWidget* widget = sprite();
    WebManager::SetUISpriteRGBA("", widget, "s");
    WebManager::SetUISpriteRGBA("a.png", widget, "");
    WebManager::SetUISpriteRGBA("a.png", nullptr, "s");
    WebManager::SetUITextureRGBA("a.png", nullptr, "t");
    WebManager::SetUITextureRGBA("a.png", texture(), "");
    EXPECT_EQ(widget->gameObject()->GetComponent<WidgetAtlas>(), nullptr);
    EXPECT_EQ(WebTexture::CachedCount() + WebAtlas::CachedCount(), 0u);
}

}  // namespace

/*
 * Drives the HTML device directly: it loads images and fonts by key, draws them under the host and
 * inspects the resulting widgets. An image takes its atlas reference when loaded and keeps it
 * until it is released, while a fill's reference belongs to the drawn child. Tests therefore take
 * a reference, loader or error count first and check the difference after each step. Rectangles
 * are given from the top-left with y down, and the children end up at the centre with y negated.
 */
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/widgets/ButtonColor.h"
#include "engine/widgets/ButtonMessage.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/SpriteAnimation.h"
#include "engine/widgets/SpriteWidget.h"
#include "resources/ResManager.h"
#include "tests/ui/html/HtmlFixture.h"
#include "ui/html/NGUILinkText.h"

namespace {

using engine::HtmlRect;
namespace fs = std::filesystem;
using engine::Vector3;

using NGUIDeviceTest = htmlfixture::HtmlTest;

// Checks the shape alone, two digits three times and three after the point; 99:99:99.999 would
// match too.
bool IsClockText(const std::string& text) { return std::regex_match(text, std::regex(R"(\d\d:\d\d:\d\d\.\d\d\d)")); }

TEST_F(NGUIDeviceTest, AnAtlasSpriteIsSizedToEvenNumbersAndDrawnCentredInItsRectangle) {
    const int before = AtlasRefs();
    const auto image = device().LoadImage("CommonUI/coin", -1);
    // The coin is 15 x 9 in the atlas; odd sizes go up to the next even number, giving 16 x 10.
    EXPECT_EQ(image->Width(), 16);
    EXPECT_EQ(image->Height(), 10);
    EXPECT_EQ(AtlasRefs(), before + 1);
    // Asking with another frame rate finds the same cached image, so the rate of the first load
    // stays in force.
    EXPECT_EQ(device().LoadImage("CommonUI/coin", 12), image);
    image->Draw("", {4, 6, 16, 10}, {1, 0.5f, 1, 1}, "", root());
    engine::GameObject* child = Child("image");
    ASSERT_NE(child, nullptr);
    // The centre is x = 4 + 16 / 2 = 12 and y = -(6 + 10 / 2) = -11, negated because scene y
    // points up.
    EXPECT_EQ(child->transform()->localPosition(), (Vector3{12, -11, -1}));
    const auto* sprite = child->GetComponent<engine::SpriteWidget>();
    ASSERT_NE(sprite, nullptr);
    ASSERT_NE(sprite->GetAtlasSprite(), nullptr);
    EXPECT_EQ(sprite->spriteName, "coin");
    EXPECT_EQ(sprite->width, 16);
    EXPECT_EQ(sprite->depth, 2);
    EXPECT_EQ(sprite->color, (engine::Color{1, 0.5f, 1, 1}));
    EXPECT_FALSE(sprite->isflipVert);
    EXPECT_EQ(child->GetComponent<engine::SpriteAnimation>(), nullptr);
    // Drawing takes no further reference: the image already holds the atlas for its children.
    EXPECT_EQ(AtlasRefs(), before + 1);
}

TEST_F(NGUIDeviceTest, AMissingAtlasGivesAOneByOneImageAndATryLoadUntilItHasArrived) {
    const std::string request = MakeShopLazy();
    const auto image = device().LoadImage("Shop/gem", -1);
    EXPECT_EQ(image->Width(), 1);
    EXPECT_EQ(image->Height(), 1);
    // An image that is still blank can be drawn; its widget simply has no atlas sprite. With an
    // empty id the child is called "image".
    image->Draw("", {0, 0, 1, 1}, {1, 1, 1, 1}, "", root());
    ASSERT_NE(Child("image"), nullptr);
    EXPECT_EQ(Child("image")->GetComponent<engine::SpriteWidget>()->GetAtlasSprite(), nullptr);
    ASSERT_TRUE(FramesUntil([&] { return ResManager::IsLocalAsset("Atlases/Shop/Shop"); }));
    EXPECT_EQ(server.CountRequests("GET", request), 1);
    // The arrival of the bundle does not touch the image. The next LoadImage for the same source
    // tries again and fills in the same object, so holders of the old pointer see the new size.
    EXPECT_EQ(image->Width(), 1);
    EXPECT_EQ(device().LoadImage("Shop/gem", -1), image);
    EXPECT_EQ(image->Width(), 10);
    EXPECT_EQ(RefsOf("Atlases/Shop/Shop", engine::AssetType::GameObject), 1);
    // The id names this child "gem", which keeps it apart from the blank "image" drawn earlier.
    image->Draw("gem", {0, 0, 10, 10}, {1, 1, 1, 1}, "", root());
    EXPECT_NE(Child("gem")->GetComponent<engine::SpriteWidget>()->GetAtlasSprite(), nullptr);
    EXPECT_EQ(server.CountRequests("GET", request), 1);
}

// Image sources come from the HTML text: only plain atlas and sprite names reach a bundle path.
TEST_F(NGUIDeviceTest, SourcesOtherThanPlainNamesShowTheBlankImageAndLoadNothing) {
    const size_t loaders = LoaderCount();
    // The list covers parent steps, spaces, a third part, an empty half, a URL, dots, backslashes,
    // percent codes, a line break, a hyphen and a missing slash.
    for (const std::string src : {"../CommonUI/coin", "CommonUI/../coin", "Common UI/coin", "CommonUI/coin/x", "/CommonUI",
                                  "CommonUI/", "/coin", "http://127.0.0.1/a", "Common.UI/coin", "CommonUI\\coin",
                                  "%2e%2e/coin", "Common\nUI/coin", "CommonUI/co-in", "CommonUI"}) {
        SCOPED_TRACE(src);
        const auto image = device().LoadImage(src, -1);
        EXPECT_EQ(image->Width(), 1);
        EXPECT_EQ(image->Height(), 1);
        EXPECT_EQ(LoaderCount(), loaders);
        EXPECT_TRUE(Logged("image source is not an atlas and a sprite of plain names: " + src));
    }
    // A few frames pass so that a load or request put off until later would show up as well.
    Frames(3);
    EXPECT_EQ(LoaderCount(), loaders);
    EXPECT_TRUE(server.Requests().empty());
}

TEST_F(NGUIDeviceTest, TheClockSourceInAnyCaseDrawsTheTimeAndTheDemoKeepsItCurrent) {
    const auto clock = device().LoadImage("#TIME", -1);
    EXPECT_EQ(device().LoadImage("#time", -1), device().LoadImage("#time", -1));
    EXPECT_EQ(clock->Width(), 120);
    EXPECT_EQ(clock->Height(), 20);
    // The clock's child is called "time" whatever id is passed, which is how the demo's update and
    // this test can find it.
    clock->Draw("ignored", {0, 0, 120, 20}, {1, 1, 1, 1}, "", root());
    ASSERT_NE(Child("time"), nullptr);
    auto* label = Child("time")->GetComponent<engine::Label>();
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(IsClockText(label->text())) << label->text();
    EXPECT_EQ(label->fontSize, 16);
    // A text that is no clock shows whether FixedUpdate wrote to the label: with updateTime off it
    // stays, with it on the time replaces it.
    label->setText("stale");
    demo->FixedUpdate();
    EXPECT_EQ(label->text(), "stale");
    demo->updateTime = true;
    demo->FixedUpdate();
    EXPECT_TRUE(IsClockText(label->text())) << label->text();
}

TEST_F(NGUIDeviceTest, AnAnimatedImageShowsItsFirstFrameAndPlaysThePrefixAtItsRate) {
    // The atlas has no sprite called "run". With a rate given, the name is a prefix, and the size
    // comes from the first match, run_1.
    const auto image = device().LoadImage("CommonUI/run", 10);
    EXPECT_EQ(image->Width(), 8);
    image->Draw("runner", {0, 0, 8, 8}, {1, 1, 1, 1}, "", root());
    auto* sprite = Child("runner")->GetComponent<engine::SpriteWidget>();
    EXPECT_EQ(sprite->spriteName, "run_1");
    auto* animation = Child("runner")->GetComponent<engine::SpriteAnimation>();
    ASSERT_NE(animation, nullptr);
    EXPECT_EQ(animation->framesPerSecond, 10);
    EXPECT_EQ(animation->namePrefix, "run");
    Frames(1);
    EXPECT_EQ(animation->frames(), (std::vector<std::string>{"run_1", "run_2"}));
    // Five steps of 0.02 seconds make 0.1, the length of one frame at 10 per second, so the
    // animation has moved on to run_2.
    Frames(5, 0.02f);
    EXPECT_EQ(sprite->spriteName, "run_2");
    // A prefix that matches no sprite gives the blank image, 1 wide.
    EXPECT_EQ(device().LoadImage("CommonUI/walk", 10)->Width(), 1);
}

TEST_F(NGUIDeviceTest, LinkedChunksGetATriggerATintAndAMessageThatReachesTheScripts) {
    std::vector<std::string> clicked;
    demo->onLinkClick = [&](const std::string& link) { clicked.push_back(link); };
    // A non-empty link argument is what adds the collider, the tint and the message to the child.
    device().LoadImage("CommonUI/coin", -1)->Draw("", {0, 0, 16, 10}, {0.8f, 0.6f, 0.4f, 0.5f}, "shop:1", root());
    device().LoadFont("default", 20, false, false)->Draw("", "Buy", {16, 0, 30, 12}, {1, 1, 1, 1}, {}, "shop:2", root());
    engine::GameObject* image = Child("image");
    const auto* box = image->GetComponent<engine::BoxCollider>();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isTrigger);
    EXPECT_EQ(box->center, (Vector3{0, 0, -0.25f}));
    EXPECT_EQ(box->size, (Vector3{16, 10, 1}));
    EXPECT_EQ(image->GetComponent<NGUILinkText>()->linkText, "shop:1");
    const auto* tint = image->GetComponent<engine::ButtonColor>();
    ASSERT_NE(tint, nullptr);
    EXPECT_EQ(tint->hover, (engine::Color{1, 68 / 255.0f, 68 / 255.0f, 1}));
    // Pressing halves red, green and blue and keeps alpha: 0.8, 0.6, 0.4 become 0.4, 0.3, 0.2 at
    // 0.5. The hover colour does not depend on the drawn one.
    EXPECT_EQ(tint->pressed, (engine::Color{0.4f, 0.3f, 0.2f, 0.5f}));
    EXPECT_EQ(tint->duration, 0);
    auto* message = image->GetComponent<engine::ButtonMessage>();
    ASSERT_NE(message, nullptr);
    // The message goes to the object of the root passed to Draw, where NGUIDemo receives it and
    // reads the link from the sender's NGUILinkText.
    EXPECT_EQ(message->target.get(), host);
    EXPECT_EQ(message->functionName, "onLinkClicked");
    message->Send();
    Child("label")->GetComponent<engine::ButtonMessage>()->Send();
    EXPECT_EQ(clicked, (std::vector<std::string>{"shop:1", "shop:2"}));
    EXPECT_TRUE(Logged("shop:2"));
    // Neither the host, which carries no NGUILinkText, nor a null sender reaches the callback, so
    // the count stays at 2.
    demo->onLinkClicked(host);
    demo->onLinkClicked(nullptr);
    EXPECT_EQ(clicked.size(), 2u);
}

TEST_F(NGUIDeviceTest, DrawingWithoutARootLogsTheEngineErrorAndMakesNothing) {
    const size_t before = log.count(engine::LogType::Error);
    device().LoadImage("CommonUI/coin", -1)->Draw("", {0, 0, 2, 2}, {1, 1, 1, 1}, "", nullptr);
    device().LoadFont("default", 16, false, false)->Draw("", "x", {0, 0, 8, 16}, {1, 1, 1, 1}, {}, "", nullptr);
    device().FillRect({0, 0, 2, 2}, {1, 1, 1, 1}, nullptr);
    // Three draws without a root, one each for image, text and fill, add one error apiece.
    EXPECT_EQ(log.count(engine::LogType::Error), before + 3);
    EXPECT_TRUE(Logged("Can't draw without root."));
    EXPECT_EQ(root()->childCount(), 0);
}

TEST_F(NGUIDeviceTest, FillsAreTheWhiteSpriteOfTheCommonAtlasHeldByTheirChild) {
    const int before = AtlasRefs();
    device().FillRect({0, 20, 100, 3}, {0.2f, 0.2f, 0.2f, 1}, root());
    auto* sprite = Child("fill")->GetComponent<engine::SpriteWidget>();
    ASSERT_NE(sprite->GetAtlasSprite(), nullptr);
    EXPECT_EQ(sprite->spriteName, "bg_white");
    EXPECT_EQ(sprite->width, 100);
    EXPECT_EQ(sprite->height, 3);
    // The halves are whole numbers: 20 + 3 / 2 is 21, not 21.5. Sizes that are even, as images
    // have, lose nothing here.
    EXPECT_EQ(Child("fill")->transform()->localPosition(), (Vector3{50, -21, -1}));
    EXPECT_EQ(AtlasRefs(), before + 1);
    // The fill's reference lives as long as its child, so destroying the child must bring the
    // count back.
    engine::Object::Destroy(Child("fill"));
    EXPECT_EQ(AtlasRefs(), before);
}

TEST_F(NGUIDeviceTest, FontsAreOnePerKeyAndMeasureAndDrawWithTheTrueFont) {
    const auto bold = device().LoadFont("code", 20, true, false);
    // Face, size, bold and italic together form the key; changing the style alone already gives
    // another font.
    EXPECT_EQ(device().LoadFont("code", 20, true, false), bold);
    EXPECT_NE(device().LoadFont("code", 20, false, false), bold);
    EXPECT_NE(device().LoadFont("code", 20, true, true), bold);
    EXPECT_EQ(device().fontCount(), 3u);
    // Three characters at 5 * 20 / 10 = 10 make 30, and a line is 12 * 20 / 10 = 24 high.
    EXPECT_EQ(bold->Width("abc"), 30);
    EXPECT_EQ(bold->LineHeight(), 24);
    const engine::HtmlTextEffect outline{engine::HtmlTextEffect::Kind::Outline, {0, 1, 0, 1}, 2};
    bold->Draw("name", "[ff0000]x", {0, 0, 90, 24}, {1, 1, 0, 1}, outline, "", root());
    const auto* label = Child("name")->GetComponent<engine::Label>();
    ASSERT_NE(label, nullptr);
    // Encoding is off, so square brackets in the HTML text are shown as they are and not read as a
    // colour code.
    EXPECT_EQ(label->text(), "[ff0000]x");
    EXPECT_FALSE(label->supportEncoding);
    EXPECT_EQ(label->font, device().TrueFont());
    EXPECT_EQ(label->fontSize, 20);
    EXPECT_EQ(label->fontStyle, engine::FontStyle::Bold);
    EXPECT_EQ(label->effectStyle, engine::Label::Effect::Outline);
    EXPECT_EQ(label->effectColor, (engine::Color{0, 1, 0, 1}));
    // The single distance of the effect is used for both axes.
    EXPECT_EQ(label->effectDistance, (engine::Vector2{2, 2}));
    EXPECT_EQ(label->width, 90);
    EXPECT_EQ(label->depth, 2);
    EXPECT_EQ(Child("name")->GetComponent<engine::BoxCollider>(), nullptr);
}

TEST_F(NGUIDeviceTest, WithoutTheTrueFontTheErrorIsLoggedOnceAndTextIsMeasuredByItsSize) {
    // The file must go before the first measurement, or the font would already be loaded.
    fs::remove(dataRes() / "fonts/common/pingfang regular.bytes");
    const auto font = device().LoadFont("code", 20, false, false);
    EXPECT_EQ(font->Width("abc"), 30);
    // The fallback of half the size per character also gives 30 for "abc", so the line height
    // tells the two apart: 20 here, 24 with the true font.
    EXPECT_EQ(font->LineHeight(), 20);
    EXPECT_EQ(font->Width("a"), 10);
    // Three measurements were made by now, and the message may appear once among them.
    size_t errors = 0;
    for (const auto& m : log.messages()) errors += m.condition.find("true font is null") != std::string::npos ? 1 : 0;
    EXPECT_EQ(errors, 1u);
}

TEST_F(NGUIDeviceTest, ReleasingTheDeviceDropsEveryReferenceItHolds) {
    const int atlasBefore = AtlasRefs();
    const auto image = device().LoadImage("CommonUI/coin", -1);
    device().LoadFont("code", 16, false, false)->Width("x");
    EXPECT_EQ(AtlasRefs(), atlasBefore + 1);
    EXPECT_EQ(FontRefs(), 1);
    // Releasing goes through the engine, which must pass it on to the device registered with it.
    engine::HtmlEngine::Release();
    EXPECT_EQ(AtlasRefs(), atlasBefore);
    EXPECT_EQ(FontRefs(), 0);
    EXPECT_EQ(device().fontCount(), 0u);
    EXPECT_EQ(device().imageCount(), 0u);
    // A release that arrives late, after the device has let go, must not take a second reference
    // off the atlas.
    image->OnRelease();
    EXPECT_EQ(AtlasRefs(), atlasBefore);
    // The old image is still held here, so a different pointer proves that a new one was made.
    EXPECT_NE(device().LoadImage("CommonUI/coin", -1), image);
}

// Font and image keys come from the HTML text, so neither cache grows without bound.
TEST_F(NGUIDeviceTest, TheCachesStayWithinTheirBoundsAndDropOnlyWhatNoTextUses) {
    // No font is kept by the caller, so older ones can be dropped to make room.
    for (int size = 1; size <= 100; ++size) device().LoadFont("face", size, false, false);
    EXPECT_EQ(device().fontCount(), NGUIDevice::kMaxFonts);
    const int atlasBefore = AtlasRefs();
    std::vector<std::shared_ptr<engine::HtmlImage>> inUse;
    // These sprites do not exist in the atlas, yet each image holds an atlas reference, and the
    // vector keeps each one in use.
    for (size_t i = 0; i < NGUIDevice::kMaxImages; ++i) inUse.push_back(device().LoadImage("CommonUI/s" + std::to_string(i), -1));
    EXPECT_EQ(AtlasRefs(), atlasBefore + static_cast<int>(NGUIDevice::kMaxImages));
    // With the cache full of images in use nothing can be dropped, so the source shows blank and
    // is not added.
    const auto overflow = device().LoadImage("CommonUI/coin", -1);
    EXPECT_EQ(overflow->Width(), 1);
    EXPECT_EQ(device().imageCount(), NGUIDevice::kMaxImages);
    EXPECT_TRUE(Logged("shows blank"));
    // Letting go of s0 frees one place, which the coin takes: one reference goes and one comes, so
    // the total is unchanged.
    inUse.erase(inUse.begin());
    EXPECT_EQ(device().LoadImage("CommonUI/coin", -1)->Width(), 16);
    EXPECT_EQ(device().imageCount(), NGUIDevice::kMaxImages);
    EXPECT_EQ(AtlasRefs(), atlasBefore + static_cast<int>(NGUIDevice::kMaxImages));
    // The front of the vector is now s1, which was in use and so had to survive the replacement.
    EXPECT_EQ(device().LoadImage("CommonUI/s1", -1), inUse.front());
}

}  // namespace

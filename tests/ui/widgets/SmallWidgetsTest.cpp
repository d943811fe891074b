/*
 * Exercises five small UI components: a texture with a second UV set, an alpha tween, an image
 * flip, a full-screen resizer and a triangle mesh. The tests set a component up, let it rebuild
 * its geometry or run some frames, and then read the resulting mesh, size or alpha. Flipping and
 * resizing are driven by tables, so a new case needs only a new row. The remaining tests cover the
 * inputs that must leave a widget or mesh unchanged.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <ostream>
#include <vector>

#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/Image.h"
#include "engine/scene/GameObject.h"
#include "engine/services/Screen.h"
#include "engine/widgets/Panel.h"
#include "engine/widgets/UIRoot.h"
#include "tests/support/CanvasFixture.h"
#include "ui/widgets/DrawTriangle.h"
#include "ui/widgets/ImageFlip.h"
#include "ui/widgets/ResizeToFullScreen.h"
#include "ui/widgets/UITextureWithUv2.h"
#include "ui/widgets/UITweenAlpha.h"

namespace {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using engine::Vector4;

// Gives the plain tests a suite of their own and the table suites a common base to combine with
// WithParamInterface.
class SmallWidgets : public testsupport::CanvasTest {};

TEST_F(SmallWidgets, TextureWithUv2GivesEveryVertexTheVectorOnlyWithATexture) {
    GameObject* panelObject = GameObject::Create("panel");
    auto* panel = panelObject->AddComponent<engine::Panel>();
    auto* t = GameObject::Create("t", panelObject->transform())->AddComponent<UITextureWithUv2>();
    t->setHasUv2(true);
    t->setUv2Z(0.5f);
    t->UpdateGeometry();
    // The flag alone is not enough: without a main texture the geometry carries no second UV set.
    EXPECT_TRUE(t->geometry().uvs2.empty());  // no main texture
    t->setMainTexture(std::make_shared<engine::Texture2D>("tex", 4, 4, std::vector<std::uint8_t>{}));
    // Marking the widget as changed makes the panel's refresh rebuild it, which also carries the
    // vectors on into the draw call.
    t->MarkAsChanged();
    panel->Refresh();
    ASSERT_EQ(t->geometry().uvs2.size(), 4u);
    // Only z was set, so the other three parts stay 0. The size check above must be fatal, since
    // this line reads index 3.
    EXPECT_EQ(t->geometry().uvs2[3], (Vector4{0, 0, 0.5f, 0}));
    ASSERT_EQ(panel->drawCalls().size(), 1u);
    EXPECT_EQ(panel->drawCalls()[0].uv2Count, 4);
    t->setHasUv2(false);
    t->UpdateGeometry();
    EXPECT_TRUE(t->geometry().uvs2.empty());
}

TEST_F(SmallWidgets, TweenAlphaBeginWithNoDurationLandsAtOnce) {
    GameObject* go = Element("fade", {10, 10});
    ASSERT_EQ(go->GetComponent<engine::CanvasGroup>(), nullptr);
    // The arguments after the object are duration, target alpha and delay. With a duration of 0
    // the alpha is written during the call, and no frame has to pass.
    UITweenAlpha* tween = UITweenAlpha::Begin(*go, 0, 0.3f, 0);
    auto* group = go->GetComponent<engine::CanvasGroup>();
    ASSERT_NE(group, nullptr);
    EXPECT_FLOAT_EQ(group->alpha, 0.3f);
    EXPECT_FALSE(tween->enabled());
    // Begin adds the missing CanvasGroup, and the tween starts from that group's alpha of 1.
    EXPECT_FLOAT_EQ(tween->from, 1);
}

TEST_F(SmallWidgets, TweenAlphaFadesOverItsDurationAfterItsDelay) {
    GameObject* go = Element("fade", {10, 10});
    UITweenAlpha* tween = UITweenAlpha::Begin(*go, 1, 0, 0.5f);
    tween->ignoreTimeScale = false;
    // The counts fit frames of 0.02 s: 24 frames make 0.48 s, just short of the delay. The 26 that
    // follow reach 1.0 s, which is 0.5 s into the fade of 1 s.
    Frames(24);  // within the 0.5 s delay
    EXPECT_FLOAT_EQ(go->GetComponent<engine::CanvasGroup>()->alpha, 1);
    Frames(26);  // half of the fade
    // The tolerance of 0.03 leaves room for one frame more or less, as a frame changes the alpha
    // by about 0.02.
    EXPECT_NEAR(go->GetComponent<engine::CanvasGroup>()->alpha, 0.5f, 0.03f);
    // Takes the alpha reached so far as the new end, so to moves from 0 to about 0.5.
    tween->SetEndToCurrentValue();
    EXPECT_NEAR(tween->to, 0.5f, 0.03f);
}

struct FlipCase {
    const char* name;
    ImageFlip::FlipType type;
    Vector2 at;  // where the vertex at (10, 20) goes in a 100 x 100 rectangle from (0, 0)
};
// GoogleTest finds this overload through the argument's namespace and prints the case's name in
// place of the raw bytes of the struct.
void PrintTo(const FlipCase& c, std::ostream* os) { *os << c.name; }

class ImageFlipTable : public SmallWidgets, public ::testing::WithParamInterface<FlipCase> {};

TEST_P(ImageFlipTable, MirrorsAboutTheRectangleCentre) {
    GameObject* go = Element("img", {100, 100});
    // With the pivot in the corner the rectangle runs from (0, 0) to (100, 100) and its centre is
    // (50, 50). Mirroring then turns x = 10 into 90 and y = 20 into 80.
    dynamic_cast<engine::RectTransform*>(go->transform())->setPivot({0, 0});
    auto* tri = go->AddComponent<DrawTriangle>();
    // The flip is in place before SetInfos supplies the triangle, so the mesh read below has
    // already passed through it.
    go->AddComponent<ImageFlip>()->setFlipType(GetParam().type);
    tri->SetInfos({{10, 20, 0}, {0, 0, 0}, {5, 5, 0}}, {{0, 0}, {0, 0}, {0, 0}}, {{0, 1, 2}});
    EXPECT_FLOAT_EQ(tri->mesh().vertices()[0].position.x, GetParam().at.x);
    EXPECT_FLOAT_EQ(tri->mesh().vertices()[0].position.y, GetParam().at.y);
}

// The last argument builds the test names from the rows, so each name must be unique and hold only
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Table, ImageFlipTable,
                         ::testing::Values(FlipCase{"None", ImageFlip::FlipType::None, {10, 20}},
                                           FlipCase{"X", ImageFlip::FlipType::X, {90, 20}},
                                           FlipCase{"Y", ImageFlip::FlipType::Y, {10, 80}},
                                           FlipCase{"XAndY", ImageFlip::FlipType::XAndY, {90, 80}}),
                         [](const auto& info) { return std::string(info.param.name); });

// The screen is given in pixels, while the wanted size is in the root's units, where the width is
// 1280.
struct ScreenCase {
    const char* name;
    int screenW, screenH;
    int widgetW, widgetH;
    int wantW, wantH;
};
void PrintTo(const ScreenCase& c, std::ostream* os) { *os << c.name; }

class FullScreenTable : public SmallWidgets, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(FullScreenTable, CoversTheScreenAtTheWidgetsAspect) {
    const ScreenCase& c = GetParam();
    engine::Screen::width = c.screenW;
    engine::Screen::height = c.screenH;
    GameObject* rootObject = GameObject::Create("UI Root");
    rootObject->setTag("Ngui");
    // A width of 1280 units sets the scale: a 1920 x 1080 screen is 720 units high, and a 1080 x
    // 2340 screen is 1280 * 2340 / 1080 = 2773 units high.
    rootObject->AddComponent<engine::UIRoot>()->manualWidth = 1280;
    GameObject* go = GameObject::Create("bg", rootObject->transform());
    auto* widget = go->AddComponent<engine::Widget>();
    widget->width = c.widgetW;
    widget->height = c.widgetH;
    go->AddComponent<ResizeToFullScreen>();
    Frames(1);
    EXPECT_EQ(widget->width, c.wantW);
    EXPECT_EQ(widget->height, c.wantH);
}

// The larger need wins so that no edge stays bare. A square widget takes 1280 on the wide screen
// and 2773 on the tall one. The 2:1 widget would be only 640 high at width 1280, so it grows to
// 720 high and 1440 wide.
INSTANTIATE_TEST_SUITE_P(Table, FullScreenTable,
                         ::testing::Values(ScreenCase{"TallerThanTheScreen", 1920, 1080, 100, 100, 1280, 1280},
                                           ScreenCase{"TallScreen", 1080, 2340, 100, 100, 2773, 2773},
                                           ScreenCase{"WideWidget", 1920, 1080, 200, 100, 1440, 720}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SmallWidgets, FullScreenWithoutRootOrSizeLeavesTheWidget) {
    GameObject* go = GameObject::Create("bg");
    auto* widget = go->AddComponent<engine::Widget>();
    // Only the width is set, so the 100 checked below is the height a new widget has by itself.
    widget->width = 0;
    go->AddComponent<ResizeToFullScreen>();
    GameObject* other = GameObject::Create("bg2");
    other->AddComponent<ResizeToFullScreen>();  // no widget at all
    Frames(1);
    EXPECT_EQ(widget->width, 0);
    EXPECT_EQ(widget->height, 100);
}

// Under the tagged root, a widget or a screen without area is left as it is.
struct UnfitCase {
    const char* name;
    int screenW, screenH;
    int widgetW, widgetH;
};
void PrintTo(const UnfitCase& c, std::ostream* os) { *os << c.name; }

class FullScreenUnfit : public SmallWidgets, public ::testing::WithParamInterface<UnfitCase> {};

// Size and screen are compared with the values of the row itself, so the widget must come through
// the frame exactly as it was set.
TEST_P(FullScreenUnfit, LeavesTheWidget) {
    const UnfitCase& c = GetParam();
    engine::Screen::width = c.screenW;
    engine::Screen::height = c.screenH;
    GameObject* rootObject = GameObject::Create("UI Root");
    rootObject->setTag("Ngui");
    rootObject->AddComponent<engine::UIRoot>()->manualWidth = 1280;
    auto* widget = GameObject::Create("bg", rootObject->transform())->AddComponent<engine::Widget>();
    widget->width = c.widgetW;
    widget->height = c.widgetH;
    widget->gameObject()->AddComponent<ResizeToFullScreen>();
    Frames(1);
    EXPECT_EQ(widget->width, c.widgetW);
    EXPECT_EQ(widget->height, c.widgetH);
}

// Each row sets one of the four measurements to 0 and keeps the others usable, so a missing check
// on any single one shows up.
INSTANTIATE_TEST_SUITE_P(Table, FullScreenUnfit,
                         ::testing::Values(UnfitCase{"WidgetWithoutWidth", 1920, 1080, 0, 100},
                                           UnfitCase{"WidgetWithoutHeight", 1920, 1080, 100, 0},
                                           UnfitCase{"ScreenWithoutWidth", 0, 1080, 100, 100},
                                           UnfitCase{"ScreenWithoutHeight", 1920, 0, 100, 100}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SmallWidgets, DrawTriangleRoundsIndicesHalvesToEven) {
    auto* tri = Element("tri", {10, 10})->AddComponent<DrawTriangle>();
    tri->setColor({1, 0, 0, 1});
    // Indices arrive as floats and are rounded with halves going to the even number: 0.5 becomes
    // 0, 2.5 becomes 2 and 2.4 becomes 2. Rounding halves upwards would give 1 and 3 instead.
    tri->SetInfos({{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}}, {{0, 0}, {0, 1}, {1, 1}, {1, 0}}, {{0.5f, 1, 2.5f}, {2.4f, 3, 0}});
    EXPECT_EQ(tri->mesh().indices(), (std::vector<int>{0, 1, 2, 2, 3, 0}));
    ASSERT_EQ(tri->mesh().currentVertCount(), 4);
    EXPECT_EQ(tri->mesh().vertices()[2].uv0, (Vector4{1, 1, 0, 0}));
    EXPECT_EQ(tri->mesh().vertices()[2].color, (engine::Color32{255, 0, 0, 255}));
}

TEST_F(SmallWidgets, DrawTriangleRefusesBadListsAndKeepsItsMesh) {
    auto* tri = Element("tri", {10, 10})->AddComponent<DrawTriangle>();
    tri->SetInfos({{0, 0, 0}, {0, 1, 0}, {1, 1, 0}}, {{0, 0}, {0, 1}, {1, 1}}, {{0, 1, 2}});
    // Two positions with one UV are refused, because the two lists must have the same length.
    EXPECT_THROW(tri->SetInfos({{0, 0, 0}, {0, 1, 0}}, {{0, 0}}, {}), std::invalid_argument);
    // With one position the only valid index is 0, so the 1 is out of range.
    EXPECT_THROW(tri->SetInfos({{0, 0, 0}}, {{0, 0}}, {{0, 0, 1}}), std::invalid_argument);
    // The index is judged after rounding: -0.6 becomes -1 and is refused.
    EXPECT_THROW(tri->SetInfos({{0, 0, 0}}, {{0, 0}}, {{0, 0, -0.6f}}), std::invalid_argument);
    // The lists are checked before they are stored, so the three positions and the mesh of the
    // first call survive all three refusals.
    EXPECT_EQ(tri->pos.size(), 3u);
    EXPECT_EQ(tri->mesh().currentIndexCount(), 3);
}

// A triangle index that is not a number names no position.
TEST_F(SmallWidgets, DrawTriangleRefusesAnIndexThatIsNotANumber) {
    auto* tri = Element("tri", {10, 10})->AddComponent<DrawTriangle>();
    tri->SetInfos({{0, 0, 0}, {0, 1, 0}, {1, 1, 0}}, {{0, 0}, {0, 1}, {1, 1}}, {{0, 1, 2}});
    // Every ordered comparison with NaN is false, so a test for "below 0 or past the end" would
    // let it through. It needs a check of its own before the conversion to an integer.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_THROW(tri->SetInfos({{0, 0, 0}, {0, 1, 0}}, {{0, 0}, {0, 1}}, {{0, 1, nan}}), std::invalid_argument);
    EXPECT_EQ(tri->pos.size(), 3u);
    EXPECT_EQ(tri->mesh().indices(), (std::vector<int>{0, 1, 2}));
}

}  // namespace

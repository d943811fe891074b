/*
 * Checks a ProgressBar put together by hand from plain UI objects, and the UILoading glide that
 * moves such a bar over time. BarTest builds the parts with round widths so the expected positions
 * and fills can be worked out on paper, and ProgressBarWrite writes one value into a fresh bar and
 * reads every part back. ProgressGlide puts a loading screen on top of the same bar; the base
 * constructor runs first, so the bar exists when the screen receives it. Its tests sample the bar
 * after each fixed frame, which ties every value to a known step.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine/canvas/Canvas.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Text.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "tests/support/WorldTest.h"
#include "ui/screens/ProgressBar.h"
#include "ui/screens/UILoading.h"

namespace {

using engine::Image;

// A bar 1200 wide: a foreground of 1000, a slot of 900 holding a thumb of 100, a trail of 250
// and one mark of 100 at x = -520.
class BarTest : public testsupport::WorldTest {
protected:
    // The parts sit centred on the bar, so the foreground runs from x = -500 to 500 and the slot
    // from -450 to 450. The numbers in the Write table rest on these edges: a changed width means
    // working the table out again.
    BarTest() {
        engine::GameObject* canvas = engine::GameObject::CreateUI("Canvas");
        canvas->AddComponent<engine::Canvas>()->UpdateRootRect();
        engine::GameObject* root = Element("bar", 1200, canvas);
        bar = root->AddComponent<ProgressBar>();
        foreground = Element("fg", 1000, root)->AddComponent<Image>();
        engine::GameObject* slot = Element("slot", 900, root);
        thumb = Element("thumb", 100, slot)->AddComponent<Image>();
        trail = Element("trail", 250, foreground->gameObject())->AddComponent<Image>();
        mark = Element("mark", 100, root)->AddComponent<Image>();
        mark->transform()->setLocalPosition({-520, 0, 0});
        bar->foregrnd = foreground;
        bar->thumbSlot = dynamic_cast<engine::RectTransform*>(slot->transform());
        bar->thumb = thumb;
        bar->trailLight = trail;
        bar->fixeds.emplace_back(mark);
    }
    static engine::GameObject* Element(const char* name, float width, engine::GameObject* parent) {
        engine::GameObject* object = engine::GameObject::CreateUI(name, parent->transform());
        dynamic_cast<engine::RectTransform*>(object->transform())->setSizeDelta({width, 20});
        return object;
    }
    // With the pivot at x = 1, which the write test also checks, this is the thumb's right edge
    // and not its middle.
    float ThumbX() const { return dynamic_cast<engine::RectTransform*>(thumb->transform())->anchoredPosition().x; }

    ProgressBar* bar = nullptr;
    Image* foreground = nullptr;
    Image* thumb = nullptr;
    Image* trail = nullptr;
    Image* mark = nullptr;
};

// A value written into a fresh bar, and what each part of the bar shows.
struct Write {
    const char* name;
    float written;
    // Differs from the written value only when that lies outside 0 to 1.
    float stored;
    bool thumbShown;
    // thumbX is in canvas units; the three fills are fractions of each part's own width.
    float thumbX, thumbFill, trailFill, markFill;
    // GoogleTest finds this by argument lookup and prints the case name instead of the raw bytes
    // of the struct.
    friend void PrintTo(const Write& w, std::ostream* os) { *os << w.name; }
};

class ProgressBarWrite : public BarTest, public ::testing::WithParamInterface<Write> {};

TEST_P(ProgressBarWrite, ShowsTheValueOnEveryPart) {
    const Write& w = GetParam();
    bar->setValue(w.written);
    EXPECT_FLOAT_EQ(bar->value(), w.stored);
    EXPECT_FLOAT_EQ(foreground->fillAmount(), w.stored);
    EXPECT_EQ(thumb->gameObject()->activeSelf(), w.thumbShown);
    // The position runs into the hundreds, where a float holds fewer decimals, so its tolerance is
    // wider than that of the fills.
    EXPECT_NEAR(ThumbX(), w.thumbX, 1e-3f);
    EXPECT_NEAR(thumb->fillAmount(), w.thumbFill, 1e-5f);
    EXPECT_NEAR(trail->fillAmount(), w.trailFill, 1e-5f);
    EXPECT_NEAR(mark->fillAmount(), w.markFill, 1e-5f);
    EXPECT_EQ(thumb->type(), Image::Type::Filled);
    EXPECT_EQ(thumb->fillOrigin, 1) << "the thumb is cut from the right";
    EXPECT_EQ(trail->fillOrigin, -1);
    EXPECT_EQ(dynamic_cast<engine::RectTransform*>(thumb->transform())->pivot(), (engine::Vector2{1, 0.5f}));
}

// The thumb's right edge lies 14 past the end of the lit foreground: 0.05 gives -500 + 50 + 14 =
// -436. Its fill is the share that has passed the slot's left edge at -450, so 14 of 100 is 0.14,
// while 0.2 gives 164 and is capped at 1. The trail fills by lit length over its width: 50 / 250 =
// 0.2 and 200 / 250 = 0.8. The case names become test names, so they must be unique and hold only
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Values, ProgressBarWrite,
    ::testing::Values(Write{"NearTheStartTheThumbIsCutAtTheSlot", 0.05f, 0.05f, true, -436, 0.14f, 0.2f, 0.16f},
                      Write{"FurtherOnEverythingIsLit", 0.2f, 0.2f, true, -286, 1, 0.8f, 1},
                      Write{"TheThumbHidesNearTheEnd", 0.995f, 0.995f, false, 509, 1, 1, 1},
                      Write{"TheThumbHidesNearTheStart", 0.005f, 0.005f, false, -481, 0, 0.02f, 0},
                      Write{"AboveOneIsStoredAsOne", 1.2f, 1, false, 514, 1, 1, 1},
                      Write{"BelowZeroIsStoredAsZero", -0.5f, 0, false, -486, 0, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BarTest, AChangeOfAMillionthOrLessIsIgnored) {
    bar->setValue(0.3f);
    // A marker the bar would not produce at 0.3, where the thumb is fully lit; a refresh would
    // overwrite it.
    thumb->setFillAmount(0.5f);
    // Half a millionth above the stored value, still wide enough for EXPECT_FLOAT_EQ to tell the
    // two apart.
    bar->setValue(0.3000005f);
    EXPECT_FLOAT_EQ(bar->value(), 0.3f);
    EXPECT_FLOAT_EQ(thumb->fillAmount(), 0.5f) << "not refreshed";
    // Two millionths away from the stored 0.3, so this write counts.
    bar->setValue(0.300002f);
    EXPECT_FLOAT_EQ(bar->value(), 0.300002f);
}

// The two values are the ones that hide the thumb in the table above.
TEST_F(BarTest, NoHideThumbKeepsTheThumbAtBothEnds) {
    bar->noHideThumb = true;
    bar->setValue(0.995f);
    EXPECT_TRUE(thumb->gameObject()->activeSelf());
    bar->setValue(0.005f);
    EXPECT_TRUE(thumb->gameObject()->activeSelf());
}

// Each of these widths is a divisor of a fill, so a zero width could give NaN or infinity; the
// expected answer is a plain 0.
TEST_F(BarTest, PartsWithoutWidthFillNothingRatherThanNaN) {
    for (Image* image : {thumb, trail, mark}) {
        dynamic_cast<engine::RectTransform*>(image->transform())->setSizeDelta({0, 20});
    }
    bar->setValue(0.5f);
    for (Image* image : {thumb, trail, mark}) {
        EXPECT_FALSE(std::isnan(image->fillAmount())) << image->name();
        EXPECT_EQ(image->fillAmount(), 0) << image->name();
    }
}

// No part is assigned, so setValue has to skip each missing one and still store the number.
TEST_F(BarTest, ABarWithoutItsPartsStillKeepsItsValue) {
    auto* bare = engine::GameObject::CreateUI("bare")->AddComponent<ProgressBar>();
    bare->setValue(0.4f);
    EXPECT_FLOAT_EQ(bare->value(), 0.4f);
}

// The loading screen's glide, one fixed frame of 0.1 s at a time.
class ProgressGlide : public BarTest {
protected:
    ProgressGlide() {
        loading = engine::GameObject::CreateUI("loading")->AddComponent<UILoading>();
        label = engine::GameObject::CreateUI("label", loading->transform())->AddComponent<engine::Text>();
        loading->ProgressSlider = bar;
        loading->ProgressLabel = label;
    }
    // The bar's value after each frame.
    std::vector<float> Glide(int frames) {
        std::vector<float> values;
        for (int i = 0; i < frames; ++i) {
            // The value is read after the frame has run, so index 0 already holds the first step.
            Frames(1, kStep);
            values.push_back(bar->value());
        }
        return values;
    }
    static constexpr float kStep = 0.1f;
    UILoading* loading = nullptr;
    engine::Text* label = nullptr;
};

// A step of 0.2 per second over 0.1 s adds 0.02 a frame, which brings the bar to about 0.4 in 20
// frames. From there each frame covers a tenth of the remaining gap, so the gap shrinks by a
// factor of 0.9 and is near 0.0015 after 60 frames: close to the target, never quite on it.
TEST_F(ProgressGlide, RisesLinearlyThenSlowsOverTheLastTenth) {
    loading->SetProgress(0.5f, 0.2f, false);
    const std::vector<float> values = Glide(60);
    float previous = 0;
    bool slowing = false;
    for (size_t i = 0; i < values.size(); ++i) {
        const float gapBefore = 0.5f - previous;
        const float rise = values[i] - previous;
        SCOPED_TRACE("frame " + std::to_string(i + 1));
        ASSERT_LE(values[i], 0.5f) << "never past the target";
        // The phase is chosen from the gap before the frame, because that gap decides how far the
        // frame moves.
        if (gapBefore >= 0.1f) {
            EXPECT_NEAR(rise, 0.02f, 1e-5f) << "step x frame time";
            EXPECT_FALSE(slowing);
        } else if (gapBefore > 1e-5f) {
            slowing = true;
            EXPECT_NEAR(rise, gapBefore * kStep, 1e-6f) << "the gap per second";
        }
        previous = values[i];
    }
    EXPECT_TRUE(slowing);
    EXPECT_NEAR(values.back(), 0.5f, 0.01f);
    // Formatted from the sampled value and not from 0.5, since the glide has not arrived.
    EXPECT_EQ(label->text(), fmt::format("{:.1f}%", values.back() * 100));
}

// At 0.05 a frame, 19 frames reach 0.95 and the twentieth would reach 1.0, so it has to stop at
// 0.99. The gap falls below a tenth on the way, yet the steps keep their size.
TEST_F(ProgressGlide, ATargetOf099OrMoreRunsLinearlyToIt) {
    loading->SetProgress(0.99f, 0.5f, false);
    const std::vector<float> values = Glide(20);
    for (size_t i = 0; i < 19; ++i) {
        if (values[i] >= 0.99f) break;
        EXPECT_NEAR(values[i], 0.05f * static_cast<float>(i + 1), 1e-5f) << "frame " << i + 1;
    }
    EXPECT_FLOAT_EQ(values.back(), 0.99f);
    EXPECT_EQ(label->text(), "99.0%");
}

// The step of -1 per second takes 0.1 off each frame: 0.7, 0.6, 0.5. The fourth frame shows that
// the bar stays there instead of passing below the target.
TEST_F(ProgressGlide, ANegativeStepMovesDownToTheTarget) {
    bar->setValue(0.8f);
    loading->SetProgress(0.5f, -1.0f, false);
    const std::vector<float> values = Glide(4);
    EXPECT_NEAR(values[0], 0.7f, 1e-5f);
    EXPECT_NEAR(values[1], 0.6f, 1e-5f);
    EXPECT_FLOAT_EQ(values[2], 0.5f);
    EXPECT_FLOAT_EQ(values[3], 0.5f);
    EXPECT_EQ(label->text(), "50.0%");
}

TEST_F(ProgressGlide, AtTheTargetTheLabelIsLeftAlone) {
    loading->SetProgress(0.0f, 0.2f, false);
    // Set after SetProgress, so the check covers only what the frames write.
    label->setText("kept");
    Glide(3);
    EXPECT_EQ(label->text(), "kept");
}

}  // namespace

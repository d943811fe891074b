/*
 * Checks that CloneOnto puts an equal copy of a component on another object, for eleven kinds from
 * canvas, widgets, rendering and animation. Each row of a table names a type and holds two
 * functions: one builds a configured original, the other inspects the copy. A single parameterised
 * test runs every row and hands both functions the same Assets, so a shared asset is compared by
 * pointer. A field that a row does not set to something distinctive is not really covered, because
 * a fresh component could pass. A separate test covers how Animation stores clips by name.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/animation/Animation.h"
#include "engine/animation/PlayableDirector.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/RawImage.h"
#include "engine/canvas/Text.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/widgets/SpriteWidget.h"
#include "engine/widgets/TextureWidget.h"
#include "engine/widgets/WidgetAtlas.h"
#include "tests/support/WorldTest.h"

namespace {

using engine::Component;
using engine::GameObject;
using engine::Material;

// Shared assets the originals point at; a copy shares them rather than copying them.
struct Assets {
    std::shared_ptr<Material> material = std::make_shared<Material>("m", nullptr);
    std::shared_ptr<Material> other = std::make_shared<Material>("other", nullptr);
    std::shared_ptr<engine::Sprite> sprite = std::make_shared<engine::Sprite>("s", nullptr, engine::SpriteRect{1, 2, 3, 4});
    std::shared_ptr<engine::SpriteAtlas> atlas = std::make_shared<engine::SpriteAtlas>(
        "a", std::map<std::string, std::shared_ptr<engine::Sprite>>{});
    std::shared_ptr<engine::RenderTexture> texture = std::make_shared<engine::RenderTexture>("rt", 8, 8);
    std::shared_ptr<engine::Font> font = std::make_shared<engine::Font>("f");
    std::shared_ptr<engine::AnimationClip> walk = std::make_shared<engine::AnimationClip>("walk", 1.5f);
    std::shared_ptr<engine::AnimationClip> run = std::make_shared<engine::AnimationClip>("run", 0.5f);
    std::shared_ptr<engine::PlayableAsset> timeline = std::make_shared<engine::PlayableAsset>("intro", 12.0);
    std::shared_ptr<engine::Mesh> mesh = std::make_shared<engine::Mesh>("pose");
};

// type is compared with the copy's typeName() and also used to look it up on the target, so it has
// to be the exact component name. make attaches the original to the object it is given and returns
// it; check sees only the copy and the assets, not the original.
struct CloneCase {
    const char* type;
    std::function<Component*(GameObject&, const Assets&)> make;
    std::function<void(const Component&, const Assets&)> check;
};

// gtest finds this overload through the argument's namespace and prints the type name in a failure
// instead of the struct's raw bytes.
void PrintTo(const CloneCase& c, std::ostream* out) { *out << c.type; }

// Casting to a reference makes a copy of the wrong class throw std::bad_cast, which gtest reports
// as a failure, so callers need no null check.
template <class T>
const T& as(const Component& component) {
    return dynamic_cast<const T&>(component);
}

// Expects the same literals that makeWidget sets; a value changed in one must be changed in the
// other.
void checkWidget(const engine::Widget& copy, const Assets& assets) {
    EXPECT_FALSE(copy.enabled());
    EXPECT_EQ(copy.width, 64);
    EXPECT_EQ(copy.height, 32);
    EXPECT_EQ(copy.pivot, engine::WidgetPivot::TopRight);
    EXPECT_EQ(copy.depth, 9);
    EXPECT_EQ(copy.material, assets.material);
}

template <class T>
T* makeWidget(GameObject& object, const Assets& assets) {
    auto* widget = object.AddComponent<T>();
    widget->setEnabled(false);
    widget->width = 64;
    widget->height = 32;
    widget->pivot = engine::WidgetPivot::TopRight;
    widget->depth = 9;
    widget->material = assets.material;
    return widget;
}

// The rows are built on the first call and live until the program ends. That call comes while
// gtest registers its tests, before a fixture exists, so the lambdas capture nothing and take the
// object and assets as arguments.
const std::vector<CloneCase>& cases() {
    static const std::vector<CloneCase> all = {
        {"Image",
         [](GameObject& o, const Assets& a) {
             auto* c = o.AddComponent<engine::Image>();
             c->setEnabled(false);
             c->setMaterial(a.material);
             c->setSprite(a.sprite);
             c->atlas = a.atlas;
             return c;
         },
         [](const Component& c, const Assets& a) {
             const auto& image = as<engine::Image>(c);
             EXPECT_FALSE(image.enabled());
             EXPECT_EQ(image.material(), a.material);
             EXPECT_EQ(image.sprite(), a.sprite);
             EXPECT_EQ(image.atlas, a.atlas);
         }},
        {"RawImage",
         [](GameObject& o, const Assets& a) {
             auto* c = o.AddComponent<engine::RawImage>();
             c->setMaterial(a.material);
             c->setTexture(a.texture);
             return c;
         },
         [](const Component& c, const Assets& a) {
             EXPECT_EQ(as<engine::RawImage>(c).material(), a.material);
             EXPECT_EQ(as<engine::RawImage>(c).texture(), a.texture);
         }},
        {"Text",
         [](GameObject& o, const Assets& a) {
             auto* c = o.AddComponent<engine::Text>();
             c->setMaterial(a.material);
             c->setText("Level 3");
             c->setFont(a.font);
             return c;
         },
         [](const Component& c, const Assets& a) {
             const auto& text = as<engine::Text>(c);
             EXPECT_EQ(text.material(), a.material);
             EXPECT_EQ(text.text(), "Level 3");
             EXPECT_EQ(text.font(), a.font);
         }},
        {"SpriteWidget",
         [](GameObject& o, const Assets& a) {
             auto* c = makeWidget<engine::SpriteWidget>(o, a);
             // The atlas component is added to the source object itself, beside the widget, and
             // not to the target.
             c->atlas = o.AddComponent<engine::WidgetAtlas>();
             c->spriteName = "frame";
             return c;
         },
         [](const Component& c, const Assets& a) {
             const auto& widget = as<engine::SpriteWidget>(c);
             checkWidget(widget, a);
             EXPECT_EQ(widget.spriteName, "frame");
             // check is not given the source object, so it can only ask whether the reference is
             // set, not whether it is the atlas added there.
             EXPECT_TRUE(widget.atlas);
         }},
        {"TextureWidget",
         [](GameObject& o, const Assets& a) {
             auto* c = makeWidget<engine::TextureWidget>(o, a);
             c->setMainTexture(a.texture);
             return c;
         },
         [](const Component& c, const Assets& a) {
             checkWidget(as<engine::Widget>(c), a);
             EXPECT_EQ(as<engine::TextureWidget>(c).mainTexture(), a.texture);
         }},
        {"WidgetAtlas",
         [](GameObject& o, const Assets& a) {
             auto* c = o.AddComponent<engine::WidgetAtlas>();
             c->material = a.material;
             // Entries read name, x, y, width, height: "btn" covers x 0 to 7 and "frame" starts
             // right after it at 8.
             c->sprites = {{"btn", 0, 0, 8, 8}, {"frame", 8, 0, 8, 8}};
             return c;
         },
         [](const Component& c, const Assets& a) {
             const auto& atlas = as<engine::WidgetAtlas>(c);
             EXPECT_EQ(atlas.material, a.material);
             EXPECT_EQ(atlas.sprites, (std::vector<engine::WidgetSprite>{{"btn", 0, 0, 8, 8}, {"frame", 8, 0, 8, 8}}));
         }},
        {"SpriteRenderer",
         [](GameObject& o, const Assets& a) {
             auto* c = o.AddComponent<engine::SpriteRenderer>();
             c->sharedMaterial = a.material;
             // Two different materials go in, so a copy that carried only one slot, or put one
             // asset in both, is caught.
             c->setMaterial(a.other);
             c->sprite = a.sprite;
             return c;
         },
         [](const Component& c, const Assets& a) {
             const auto& renderer = as<engine::SpriteRenderer>(c);
             EXPECT_EQ(renderer.sharedMaterial, a.material);
             EXPECT_EQ(renderer.material(), a.other);
             EXPECT_EQ(renderer.sprite, a.sprite);
         }},
        {"MeshFilter",
         [](GameObject& o, const Assets& a) {
             auto* c = o.AddComponent<engine::MeshFilter>();
             c->sharedMesh = a.mesh;
             return c;
         },
         [](const Component& c, const Assets& a) { EXPECT_EQ(as<engine::MeshFilter>(c).sharedMesh, a.mesh); }},
        {"MeshRenderer",
         [](GameObject& o, const Assets& a) {
             auto* c = o.AddComponent<engine::MeshRenderer>();
             c->sharedMaterial = a.material;
             return c;
         },
         [](const Component& c, const Assets& a) {
             EXPECT_EQ(as<engine::MeshRenderer>(c).sharedMaterial, a.material);
             // Nothing called setMaterial on the original, so material() is expected to answer
             // with the shared one.
             EXPECT_EQ(as<engine::MeshRenderer>(c).material(), a.material);
         }},
        {"Animation",
         [](GameObject& o, const Assets& a) {
             auto* c = o.AddComponent<engine::Animation>();
             c->setEnabled(false);
             c->AddClip(a.walk, "walk");
             c->AddClip(a.run, "run");
             return c;
         },
         [](const Component& c, const Assets& a) {
             const auto& animation = as<engine::Animation>(c);
             EXPECT_FALSE(animation.enabled());
             EXPECT_EQ(animation.clipCount(), 2);
             EXPECT_EQ(animation.GetClip("walk"), a.walk);
             EXPECT_EQ(animation.GetClip("run"), a.run);
         }},
        {"PlayableDirector",
         [](GameObject& o, const Assets& a) {
             auto* c = o.AddComponent<engine::PlayableDirector>();
             c->playableAsset = a.timeline;
             return c;
         },
         [](const Component& c, const Assets& a) {
             // The row leaves the flag alone, so the copy is expected to be enabled, unlike rows
             // that switch it off.
             EXPECT_TRUE(as<engine::PlayableDirector>(c).enabled());
             EXPECT_EQ(as<engine::PlayableDirector>(c).playableAsset, a.timeline);
         }},
    };
    return all;
}

// gtest builds a new fixture for each row, so each run has its own assets, held here until the
// test ends.
class KitClone : public testsupport::WorldTest, public ::testing::WithParamInterface<CloneCase> {
protected:
    Assets assets;
};

TEST_P(KitClone, CopyLandsOnTheTargetWithEveryFieldOfItsKind) {
    GameObject* source = GameObject::Create("source");
    GameObject* target = GameObject::Create("target");
    Component* original = GetParam().make(*source, assets);

    // Called directly rather than through Instantiate, so only the component's own copying is
    // tested.
    Component* copy = original->CloneOnto(*target);

    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, original);
    EXPECT_EQ(copy->gameObject(), target);
    EXPECT_EQ(copy->typeName(), GetParam().type);
    // Asks the target by name, which shows that the copy is really among its components and not
    // just pointing at it.
    EXPECT_EQ(target->GetComponent(GetParam().type), copy);
    GetParam().check(*copy, assets);
}

// The last argument supplies the test name suffix. gtest needs suffixes that are unique and made
// of letters, digits or underscores, so two rows cannot share a type.
INSTANTIATE_TEST_SUITE_P(Kinds, KitClone, ::testing::ValuesIn(cases()),
                         [](const auto& info) { return std::string(info.param.type); });

using LegacyAnimation = testsupport::WorldTest;

TEST_F(LegacyAnimation, HoldsOneClipPerNameAndIgnoresNull) {
    Assets assets;
    auto* animation = GameObject::Create("hero")->AddComponent<engine::Animation>();
    animation->AddClip(assets.walk, "move");
    // A null clip adds no entry, so "idle" is neither counted nor found.
    animation->AddClip(nullptr, "idle");
    // The repeated name replaces the clip: "move" goes from walk to run and the count stays 1.
    animation->AddClip(assets.run, "move");
    EXPECT_EQ(animation->clipCount(), 1);
    EXPECT_EQ(animation->GetClip("move"), assets.run);
    EXPECT_EQ(animation->GetClip("idle"), nullptr);
    // Lookup uses the name passed to AddClip, not the clip's own: the clip called "walk" was added
    // as "move".
    EXPECT_EQ(animation->GetClip("walk"), nullptr);
}

}  // namespace

/*
 * Runs the binders that load an asset, put it on a widget, renderer or game object, and tie the
 * loader's reference to an object's lifetime. The tests follow one pattern: bind, run frames if
 * the load is asynchronous, check the target and the callback, then destroy the owner and check
 * the reference count a frame later. The count tells the outcomes apart: -1 for no cached loader,
 * 0 for one that is loaded but unused, and more for one still held. Asynchronous loads report
 * through a Reported object.
 */
#include <gtest/gtest.h>

#include "engine/animation/Animation.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/RawImage.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/templates/GameObjectTemplate.h"
#include "engine/widgets/SpriteWidget.h"
#include "engine/widgets/TextureWidget.h"
#include "resources/ResManager.h"
#include "resources/binders/ReleaseOnDestroy.h"
#include "resources/loaders/AssetBundleLoader.h"
#include "tests/resources/binders/BinderFixture.h"
#include "tests/support/EngineLogCapture.h"

namespace {

using binderfixture::BinderTest;
using engine::AssetType;
using engine::GameObject;

// Keeps the arguments of the latest callback and the number of calls, so a test can tell "called
// with failure" from "not called". It also shares ownership of the object and loader it was given.
struct Reported {
    int calls = 0;
    bool ok = false;
    std::shared_ptr<engine::Object> obj;
    std::shared_ptr<AbstractLoader> loader;
    // The returned callback writes through this, so the Reported must stay at its address until
    // the load has reported.
    LoadDelegate Record() {
        return [this](bool success, const std::shared_ptr<engine::Object>& o, const std::shared_ptr<AbstractLoader>& l) {
            calls += 1;
            ok = success;
            obj = o;
            loader = l;
        };
    }
};

class Binders : public BinderTest {
protected:
    // The odd width makes rounding visible: half of 101 is expected as 50, not 50.5. The position
    // has three different values so that a placeholder coordinate taken from it can be recognised.
    engine::SpriteWidget* MakeWidget(engine::WidgetPivot pivot = engine::WidgetPivot::Center) {
        auto* widget = GameObject::Create("widget")->AddComponent<engine::SpriteWidget>();
        widget->pivot = pivot;
        widget->width = 101;
        widget->height = 40;
        widget->depth = 4;
        widget->transform()->setLocalPosition({7, 8, 9});
        return widget;
    }
    static GameObject* Placeholder(engine::SpriteWidget* widget) { return ResCache::FindLoadingSprite(widget); }
};

TEST_F(Binders, AsyncSpriteBinderAcrossLoadsFailuresDestroyedTargetsAndRepeats) {
    enum class Event { Loads, Fails, TargetDestroyed, CalledTwice };
    struct Case {
        std::string name;
        Event event;
        bool ok, placeholderAfter, loaderGiven;
        int countAfter;  // of the atlas template's loader, -1 when none is cached
    };
    // On success the placeholder goes and the widget's holder keeps one reference. On failure the
    // placeholder stays and neither object nor loader is passed on. With a destroyed target the
    // callback reports failure but still gets the loader, whose reference has been returned.
    for (const Case& c : std::vector<Case>{{"loads", Event::Loads, true, false, true, 1},
                                           {"fails", Event::Fails, false, true, false, -1},
                                           {"destroyed", Event::TargetDestroyed, false, false, true, 0},
                                           {"twice", Event::CalledTwice, true, false, true, 1}}) {
        SCOPED_TRACE(c.name);
        // Each row starts with an empty registry, since a loader left by the row before would
        // change the expected counts. The manifest is loaded again after the reset.
        AbstractLoader::ResetForTests();
        ASSERT_TRUE(AssetBundleLoader::LoadManifest(true));
        engine::SpriteWidget* widget = MakeWidget();
        const std::string path = c.event == Event::Fails ? "ui/missing/missing" : "ui/atlas/atlas";
        Reported first, second;
        ResCache::SetUISpriteAsync(widget, path, "icon", first.Record(), true);
        EXPECT_NE(Placeholder(widget), nullptr);
        // The second request comes before a frame has run, so both are under way together. They
        // share one placeholder, and both callbacks are called.
        if (c.event == Event::CalledTwice) ResCache::SetUISpriteAsync(widget, path, "icon", second.Record(), true);
        EXPECT_EQ(widget->transform()->childCount(), 1);
        GameObject* object = widget->gameObject();
        // Destroyed before the first frame, so the load completes with its target already gone.
        if (c.event == Event::TargetDestroyed) engine::Object::Destroy(object);
        FramesUntil([&] { return first.calls > 0; });
        // One further frame gives a repeated callback the chance to show before the calls are
        // counted.
        Frames(1);
        EXPECT_EQ(first.calls, 1);
        EXPECT_EQ(first.ok, c.ok);
        EXPECT_EQ(first.obj != nullptr, c.ok);
        EXPECT_EQ(first.loader != nullptr, c.loaderGiven);
        EXPECT_EQ(CountOf("ui/atlas/atlas", AssetType::GameObject), c.countAfter);
        // The widget was destroyed with its object, so the checks below must not touch it.
        if (c.event == Event::TargetDestroyed) continue;
        EXPECT_EQ(Placeholder(widget) != nullptr, c.placeholderAfter);
        if (c.ok) {
            ASSERT_NE(widget->atlas.get(), nullptr);
            EXPECT_NE(widget->atlas->GetSprite("icon"), nullptr);
            EXPECT_EQ(widget->spriteName, "icon");
            // Also 1 after two requests: the holder keeps one entry per loader and returns the
            // surplus reference.
            EXPECT_EQ(object->GetComponent<CacheNoClear>()->Loaders().size(), 1u);
        }
        if (c.event == Event::CalledTwice) {
            EXPECT_EQ(second.calls, 1);
        }
        engine::Object::Destroy(object);
        Frames(1);
        // Destroying the object returns the holder's reference, but the loader stays cached at
        // zero.
        if (c.ok) {
            EXPECT_EQ(CountOf("ui/atlas/atlas", AssetType::GameObject), 0);
        }
    }
}

TEST_F(Binders, LoadingSpriteSitsAtTheWidgetCentreForEachPivot) {
    using P = engine::WidgetPivot;
    struct Case {
        P pivot;
        float x, y;
    };
    // The values are the way from the pivot to the widget's centre, with half sizes 50 and 20. For
    // TopLeft the centre lies 50 to the right and 20 down, so (50, -20), and the offsets 3 and -2
    // passed below make it (53, -22).
    for (const Case& c : std::vector<Case>{{P::TopLeft, 50, -20}, {P::Top, 0, -20}, {P::TopRight, -50, -20},
                                           {P::Left, 50, 0}, {P::Center, 0, 0}, {P::Right, -50, 0},
                                           {P::BottomLeft, 50, 20}, {P::Bottom, 0, 20}, {P::BottomRight, -50, 20}}) {
        engine::SpriteWidget* widget = MakeWidget(c.pivot);
        ResCache::AddLoadingSprite(widget, 0, 3, -2, 2);
        GameObject* child = Placeholder(widget);
        ASSERT_NE(child, nullptr);
        const engine::Vector3 at = child->transform()->localPosition();
        EXPECT_FLOAT_EQ(at.x, c.x + 3) << static_cast<int>(c.pivot);
        EXPECT_FLOAT_EQ(at.y, c.y - 2) << static_cast<int>(c.pivot);
        // The depth coordinate matches the widget's own z, while its x of 7 and y of 8 play no
        // part.
        EXPECT_FLOAT_EQ(at.z, 9);
        EXPECT_FLOAT_EQ(child->transform()->localScale().x, 2);
        EXPECT_FLOAT_EQ(child->transform()->localScale().z, 1);
        // A depth argument of 0 means one above the widget: 4 + 1 = 5. Another value is taken as
        // it is, as the 12 at the end of the test shows.
        EXPECT_EQ(child->GetComponent<engine::Widget>()->depth, 5);
        EXPECT_TRUE(child->activeSelf());
        // Adding again while a placeholder is there must not stack a second child.
        ResCache::AddLoadingSprite(widget, 0, 3, -2, 2);
        EXPECT_EQ(widget->transform()->childCount(), 1);
        ResCache::RemoveLoadingSprite(widget);
        EXPECT_EQ(Placeholder(widget), nullptr);
    }
    engine::SpriteWidget* widget = MakeWidget();
    ResCache::AddLoadingSprite(widget, 12);
    EXPECT_EQ(Placeholder(widget)->GetComponent<engine::Widget>()->depth, 12);
}

// Follows one template's count through three ways of holding it: on the instance, by the caller,
// and on the parent.
TEST_F(Binders, InstanceBindersHoldTheTemplateOnTheRightObject) {
    GameObject* parent = GameObject::Create("parent");
    parent->setLayer(6);
    GameObject* held = ResCache::AddGameObject(parent, "ui/hero/hero");
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(held->name(), "hero");
    // The layer comes from the parent, not from the template.
    EXPECT_EQ(held->layer(), 6);
    EXPECT_EQ(held->transform()->parent(), parent->transform());
    EXPECT_NE(held->transform()->Find("arm"), nullptr);
    EXPECT_NE(held->GetComponent<CacheNoClear>(), nullptr);
    EXPECT_EQ(CountOf("ui/hero/hero", AssetType::GameObject), 1);

    // The last argument leaves the reference with the caller, so the instance gets no holder and
    // destroying it would release nothing.
    GameObject* handy = ResCache::AddGameObject(parent, "ui/hero/hero", true);
    ASSERT_NE(handy, nullptr);
    EXPECT_EQ(handy->GetComponent<CacheNoClear>(), nullptr);
    EXPECT_EQ(CountOf("ui/hero/hero", AssetType::GameObject), 2);
    engine::Object::Destroy(held);
    Frames(1);
    EXPECT_EQ(CountOf("ui/hero/hero", AssetType::GameObject), 1);
    // The caller holds the handy reference and gives it back itself.
    ResCache::ReleasePrefab("ui/hero/hero");
    // This was the last reference, as the held instance was destroyed before. Release by path
    // takes the loader out of the cache at once, whereas a holder's release at the end of this
    // test leaves it there with count 0.
    EXPECT_EQ(CachedAsset("ui/hero/hero", AssetType::GameObject), nullptr);

    // Here the holder sits on the parent, so the template stays referenced when the instance is
    // destroyed and is released along with the parent.
    GameObject* cached = ResCache::CacheGameObject(parent, "ui/hero/hero");
    ASSERT_NE(cached, nullptr);
    engine::Object::Destroy(cached);
    Frames(1);
    EXPECT_EQ(CountOf("ui/hero/hero", AssetType::GameObject), 1);
    EXPECT_EQ(parent->GetComponent<CacheNoClear>()->Loaders().size(), 1u);
    engine::Object::Destroy(parent);
    Frames(1);
    EXPECT_EQ(CountOf("ui/hero/hero", AssetType::GameObject), 0);
}

TEST_F(Binders, AddGameObjectWithCallBackCallsBackOnlyWithAnInstance) {
    GameObject* parent = GameObject::Create("parent");
    Reported made;
    GameObject* instance = ResCache::AddGameObjectWithCallBack(parent, "ui/hero/hero", false, made.Record());
    ASSERT_NE(instance, nullptr);
    ASSERT_EQ(made.calls, 1) << "called before the call returns";
    EXPECT_TRUE(made.ok);
    EXPECT_EQ(made.obj.get(), instance);
    // The callback gets the same loader that is cached for the path, not a separate one.
    EXPECT_EQ(made.loader, CachedAsset("ui/hero/hero", AssetType::GameObject));
    EXPECT_EQ(CountOf("ui/hero/hero", AssetType::GameObject), 1);

    Reported missing;
    EXPECT_EQ(ResCache::AddGameObjectWithCallBack(parent, "ui/none/none", false, missing.Record()), nullptr);
    EXPECT_EQ(missing.calls, 0) << "a failed load calls nothing";

    GameObject* gone = GameObject::Create("gone");
    // No frame runs before the next call, so the binder must treat the parent as gone from the
    // moment Destroy is called.
    engine::Object::Destroy(gone);
    Reported orphan;
    EXPECT_EQ(ResCache::AddGameObjectWithCallBack(gone, "ui/hero/hero", false, orphan.Record()), nullptr);
    EXPECT_EQ(orphan.calls, 0) << "a parent that is gone calls nothing";
    // The single reference is the one of the first instance, which is still alive under the other
    // parent.
    EXPECT_EQ(CountOf("ui/hero/hero", AssetType::GameObject), 1) << "and its reference is given back";
    engine::Object::Destroy(parent);
    Frames(1);
}

// A caller that wants to keep a preloaded asset has to take a reference of its own, because the
// count is 0 after the callback.
TEST_F(Binders, PreloadAssetGivesItsReferenceBackOnceItReported) {
    Reported loaded;
    ResCache::PreloadAsset("ui/hero/hero", AssetType::GameObject, loaded.Record());
    FramesUntil([&] { return loaded.calls > 0; });
    EXPECT_EQ(loaded.calls, 1);
    EXPECT_TRUE(loaded.ok);
    ASSERT_NE(loaded.obj, nullptr);
    const auto loader = CachedAsset("ui/hero/hero", AssetType::GameObject);
    ASSERT_NE(loader, nullptr) << "still loaded, as an unused loader";
    EXPECT_EQ(loaded.loader, loader);
    EXPECT_EQ(loader->RefCount(), 0);

    Reported failed;
    ResCache::PreloadAsset("ui/none/none", AssetType::GameObject, failed.Record());
    FramesUntil([&] { return failed.calls > 0; });
    EXPECT_FALSE(failed.ok);
    EXPECT_EQ(failed.loader, nullptr);
}

// The bundle of a held instance is spared until nothing holds it.
TEST_F(Binders, BundleDisposalSparesBundlesStillReferenced) {
    // Looks the bundle up afresh each time, because keeping a pointer to the loader would not show
    // whether it has left the cache.
    const auto bundle = [] {
        return AbstractLoader::GetCacheLoader<AssetBundleLoader>("ui/hero.bytes", &AssetType::AssetBundle);
    };
    for (const bool withAssets : {false, true}) {
        SCOPED_TRACE(withAssets ? "DisposeResourcesHandy" : "DisposeABs");
        const auto dispose = [withAssets](const std::vector<std::string>& paths) {
            withAssets ? ResCache::DisposeResourcesHandy(paths) : ResCache::DisposeABs(paths);
        };
        // The holder is on the instance, so destroying it alone releases the template, while the
        // parent lives on.
        GameObject* held = ResCache::AddGameObject(GameObject::Create("parent"), "ui/hero/hero");
        ASSERT_NE(held, nullptr);
        dispose({"ui/hero/hero"});
        ASSERT_NE(bundle(), nullptr) << "disposed while an instance holds it";
        EXPECT_FALSE(bundle()->IsDisposed());
        EXPECT_NE(CachedAsset("ui/hero/hero", AssetType::GameObject), nullptr);

        engine::Object::Destroy(held);
        Frames(1);
        // In the DisposeABs pass the asset loader is disposed first, so the final check there
        // covers both calls together. The other pass makes a single call.
        if (!withAssets) ResCache::DisposeResourcesHandy({"ui/hero/hero"});
        dispose({"ui/hero/hero"});
        EXPECT_EQ(bundle(), nullptr) << "nothing holds it any more";
    }
}

TEST_F(Binders, AddChildAppliesOnlyRealLayers) {
    struct Case {
        int layer, expected;
    };
    // The object starts on layer 3 and the parent on 6. -1 takes the parent's layer, 0 to 31 are
    // applied as given, and the values just outside, 32 and -2, leave the object on 3.
    for (const Case& c : std::vector<Case>{{-1, 6}, {0, 0}, {31, 31}, {32, 3}, {-2, 3}}) {
        GameObject* parent = GameObject::Create("parent");
        parent->setLayer(6);
        GameObject* go = GameObject::Create("go");
        go->setLayer(3);
        go->SetActive(false);
        go->transform()->setLocalPosition({1, 2, 3});
        EXPECT_EQ(ResCache::AddChild(parent, go, c.layer), go);
        EXPECT_EQ(go->layer(), c.expected) << c.layer;
        EXPECT_TRUE(go->activeSelf());
        // Adding a child also switches it on and clears its local position, which was (1, 2, 3).
        EXPECT_FLOAT_EQ(go->transform()->localPosition().x, 0);
    }
    EXPECT_EQ(ResCache::AddChild(nullptr, nullptr), nullptr);
}

TEST_F(Binders, CanvasAndRendererBindersBindWhatTheyLoad) {
    GameObject* go = GameObject::CreateUI("ui");
    auto* image = go->AddComponent<engine::Image>();
    Reported atlas;
    ResCache::SetImageByAtlasAsync(image, "ui/icons/icons", "shield", atlas.Record(), true);
    EXPECT_NE(ResCache::FindLoadingImage(dynamic_cast<engine::RectTransform*>(go->transform())), nullptr);
    FramesUntil([&] { return atlas.calls > 0; });
    EXPECT_TRUE(atlas.ok);
    // The callback receives the atlas, while the image ends up with both the atlas and the sprite
    // picked from it.
    EXPECT_EQ(atlas.obj, image->atlas);
    ASSERT_NE(image->sprite(), nullptr);
    EXPECT_EQ(image->sprite()->name(), "shield");
    EXPECT_EQ(atlas.loader, CachedAsset("ui/icons/icons", AssetType::SpriteAtlas));
    Frames(1);
    EXPECT_EQ(ResCache::FindLoadingImage(dynamic_cast<engine::RectTransform*>(go->transform())), nullptr);

    auto* raw = go->AddComponent<engine::RawImage>();
    ResCache::SetRawImage(raw, "ui/tex/tex");
    EXPECT_NE(raw->texture(), nullptr);
    // An asset of another kind binds as null.
    auto* texture = GameObject::Create("t")->AddComponent<engine::TextureWidget>();
    ResCache::SetUITexture(texture, "ui/mat/mat");
    EXPECT_EQ(texture->mainTexture(), nullptr);

    auto* renderer = GameObject::Create("r")->AddComponent<engine::SpriteRenderer>();
    // "shared2" is on the third page, behind the empty one, so the renderer gets that page's
    // material m2. The clip variant next finds "a" on the first page and takes the clip material
    // c0 instead.
    const auto sprite = ResCache::SetSprite(renderer, "ui/mul/mul", "shared2");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(renderer->sharedMaterial->name(), "m2");
    ResCache::SetClipSprite(renderer, "ui/mul/mul", "a");
    EXPECT_EQ(renderer->sharedMaterial->name(), "c0");
    EXPECT_EQ(ResCache::SetSprite(renderer, "ui/mul/mul", "nothing"), nullptr);
    // A name that no page has clears the material as well, so c0 from the call before does not
    // linger.
    EXPECT_EQ(renderer->sharedMaterial, nullptr);
    // The three calls used the same path, so the holder has one loader, even after the miss.
    EXPECT_EQ(renderer->gameObject()->GetComponent<CacheNoClear>()->Loaders().size(), 1u);

    const auto copy = ResCache::SetMaterial(renderer, "ui/mat/mat");
    ASSERT_NE(copy, nullptr);
    // The renderer gets its own copy, so changes to it do not reach the material that the loader
    // shares with other users.
    EXPECT_NE(copy, std::dynamic_pointer_cast<engine::Material>(CachedAsset("ui/mat/mat", AssetType::Material)->ResultObject()));
    EXPECT_EQ(renderer->material(), copy);

    auto* anim = GameObject::Create("a")->AddComponent<engine::Animation>();
    EXPECT_NE(ResCache::AddAnimationClip(anim, "ui/clip/clip"), nullptr);
    EXPECT_NE(anim->GetClip("clip"), nullptr);
    Reported sky;
    ResCache::SetCubemapAsync(go, "ui/sky/sky", sky.Record());
    FramesUntil([&] { return sky.calls > 0; });
    EXPECT_EQ(engine::RenderSettings::defaultReflectionMode, engine::DefaultReflectionMode::Custom);
    EXPECT_EQ(engine::RenderSettings::customReflection, sky.obj);
    // The reflection settings are static, so they are put back by hand for the tests that follow.
    engine::RenderSettings::customReflection = nullptr;
    engine::RenderSettings::defaultReflectionMode = engine::DefaultReflectionMode::Skybox;
}

TEST_F(Binders, SelfLoadingSpriteShowsItsPlaceholderUntilTheAtlasArrives) {
    engine::SpriteWidget* widget = MakeWidget();
    auto* loader = widget->gameObject()->AddComponent<AsyncUISprite>();
    loader->Url = "ui/atlas/atlas";
    loader->SpriteName = "icon";
    loader->ShowLoading = true;
    // Has no url set, so it should start no load and, as the last check shows, get no holder.
    auto* empty = GameObject::Create("empty")->AddComponent<AsyncUISprite>();
    // The component does its work from the frame loop, so its placeholder is not expected before a
    // frame has run.
    Frames(1);
    GameObject* placeholder = Placeholder(widget);
    ASSERT_NE(placeholder, nullptr);
    EXPECT_EQ(placeholder->GetComponent<engine::Widget>()->depth, widget->depth + 1);
    FramesUntil([&] { return widget->atlas.get() != nullptr; });
    Frames(1);
    EXPECT_EQ(Placeholder(widget), nullptr);
    EXPECT_EQ(widget->spriteName, "icon");
    EXPECT_EQ(empty->gameObject()->GetComponent<CacheNoClear>(), nullptr);
}

TEST_F(Binders, ReleaseByPathNeedsATypeForEveryPath) {
    ResManager::LoadAsset("ui/tex/tex", AssetType::Texture2D);
    testsupport::EngineLogCapture log;
    // Two paths but one type: the whole call is refused, and even the first path, which has its
    // type, keeps its reference.
    EXPECT_FALSE(ResCache::ReleaseAssets({"ui/tex/tex", "ui/mat/mat"}, {&AssetType::Texture2D}));
    EXPECT_EQ(CountOf("ui/tex/tex", AssetType::Texture2D), 1);
    EXPECT_EQ(log.count(engine::LogType::Error), 1u);
    EXPECT_TRUE(ResCache::ReleaseAssets({"ui/tex/tex"}, {&AssetType::Texture2D}));
    // Zero rather than -1: the asset is released but its loader is still cached.
    EXPECT_EQ(CountOf("ui/tex/tex", AssetType::Texture2D), 0);
}

TEST_F(Binders, DefaultResourcesLoadOnceAndAMissOnceIsRemembered) {
    const auto loading = ResCache::LoadDefaultAsset(ResCache::kLoadingSpriteTemplate, AssetType::GameObject);
    ASSERT_NE(loading, nullptr);
    // The same object comes back, not an equal one, so users of a default resource share it.
    EXPECT_EQ(ResCache::LoadDefaultAsset(ResCache::kLoadingSpriteTemplate, AssetType::GameObject), loading);
    EXPECT_EQ(ResCache::LoadDefaultAsset("DefaultRes/none", AssetType::GameObject), nullptr);
    EXPECT_EQ(ResCache::LoadDefaultAsset("DefaultRes/none", AssetType::GameObject), nullptr);
    // Requested by the general Texture kind, not as Texture2D.
    EXPECT_NE(ResCache::LoadDefaultAsset("DefaultRes/DefaultTexture", AssetType::Texture), nullptr);
}

}  // namespace

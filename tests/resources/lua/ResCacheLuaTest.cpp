/*
 * Drives the resource cache from Lua scripts through a real interpreter and checks the effects
 * from C++. A script leaves its results in globals, which the test reads back with Global and
 * IsNil; asynchronous calls need frames to pass before their callback fills those globals. Binding
 * problems and bad arguments land in the recorder, so most tests end by checking that it is empty.
 * The interpreter starts after the fixture's world exists and stops before it is torn down.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/animation/Animation.h"
#include "engine/bundle/RenderAssets.h"
#include "engine/scene/GameObject.h"
#include "engine/templates/GameObjectTemplate.h"
#include "engine/threads/ThreadPool.h"
#include "engine/widgets/SpriteWidget.h"
#include "engine/widgets/WidgetAtlas.h"
#include "resources/loaders/AssetBundleLoader.h"
#include "tests/resources/binders/BinderFixture.h"
#include "tests/support/BoundScripts.h"

namespace {

using engine::AssetType;

// The binders' bundles with a real interpreter bound as the Lua host binds it, plus a chain of
// bundles (ui/top needs ui/mid, which needs ui/leaf) for the disposal rounds.
class ResCacheLua : public binderfixture::BinderTest {
protected:
    // Adds the chain in the constructor, so the bundles are in the source before SetUp of the base
    // class runs.
    ResCacheLua() {
        source.TextBundle("ui/leaf.bytes").TextBundle("ui/mid.bytes", {"ui/leaf.bytes"});
        source.TextBundle("ui/top.bytes", {"ui/mid.bytes"});
    }
    void SetUp() override {
        BinderTest::SetUp();
        scripts.Start();
        // A report at this point comes from binding the exports, so the test stops before any
        // script runs on a half-bound interpreter.
        ASSERT_TRUE(recorder().reports.empty()) << recorder().reports.front().message;
    }
    void TearDown() override {
        // The reverse order of SetUp: the state is closed while the world its objects refer to
        // still exists.
        scripts.Stop();
        BinderTest::TearDown();
    }

    ::testing::AssertionResult Run(const std::string& code) { return scripts.Run(code); }
    template <class T>
    std::optional<T> Global(const char* name) {
        return scripts.Global<T>(name);
    }
    bool IsNil(const char* name) { return scripts.IsNil(name); }
    luatest::ReportRecorder& recorder() { return scripts.recorder; }

    // Its constructor registers the exports before SetUp, and its destructor unregisters them
    // after TearDown. The destructor also calls Stop again, which does nothing once the
    // interpreter is gone.
    luatest::BoundScripts scripts;
};

TEST_F(ResCacheLua, AScriptBindsAnAtlasWithAPlaceholderAndTheWidgetsObjectHoldsTheReference) {
    ASSERT_TRUE(Run(R"(
        widget = GameObject.New("widget"):AddComponent("SpriteWidget")
        ResCache.SetUISpriteAsync(widget, "ui/atlas/atlas", "icon", function(ok, obj, loader)
            seen = { ok = ok, name = obj.name, count = loader.RefCount,
                     placeholder = widget.transform:Find("loading_sprite") ~= nil }
            held = loader
        end, true)
        shown = widget.transform:Find("loading_sprite") ~= nil
    )"));
    // Read by the script straight after the call, while the load is still running: the placeholder
    // child must be there already.
    EXPECT_EQ(Global<bool>("shown"), true);
    // The callback sets seen, so the global turning non-nil marks the end of the load.
    FramesUntil([&] { return !IsNil("seen"); });
    ASSERT_TRUE(Run(R"(
        summary = string.format("%s %s %d %s %s %s", tostring(seen.ok), seen.name, seen.count,
                                tostring(seen.placeholder), widget.spriteName, table.concat(widget.atlas.spriteNames, ","))
    )"));
    Frames(1);
    ASSERT_TRUE(Run("childrenAfterFrame = widget.transform.childCount"));
    // In order: success, the name of the loaded object, the reference count, whether the
    // placeholder was still found during the callback, the widget's sprite, and the atlas's sprite
    // names.
    EXPECT_EQ(Global<std::string>("summary"), "true atlas 1 false icon icon");
    EXPECT_EQ(Global<int>("childrenAfterFrame"), 0);

    const auto atlasTemplate = std::dynamic_pointer_cast<engine::GameObjectTemplate>(
        CachedAsset("ui/atlas/atlas", AssetType::GameObject)->ResultObject());
    ASSERT_TRUE(atlasTemplate);
    const auto* widget = Global<engine::SpriteWidget*>("widget").value_or(nullptr);
    ASSERT_NE(widget, nullptr);
    // The widget points at the component on the cached template itself, not at one on an instance,
    // so the template has to stay loaded for as long as the widget uses it.
    EXPECT_EQ(widget->atlas.get(), atlasTemplate->root()->GetComponent<engine::WidgetAtlas>());

    // The script never releases the loader; destroying the widget's object must do it. The global
    // held still reaches the loader afterwards, so its count can be read.
    ASSERT_TRUE(Run("GameObject.Destroy(widget.gameObject)"));
    Frames(1);
    ASSERT_TRUE(Run("countAfterDestroy = held.RefCount"));
    EXPECT_EQ(Global<int>("countAfterDestroy"), 0);
    EXPECT_TRUE(recorder().reports.empty()) << recorder().reports.front().message;
}

// Destroy takes effect at the end of the frame, so the widget can still be passed to the call and
// is gone by the time the load finishes.
TEST_F(ResCacheLua, ADestroyedTargetGetsAFailedCallbackAndTheLoadIsGivenBack) {
    ASSERT_TRUE(Run(R"(
        widget = GameObject.New("widget"):AddComponent("SpriteWidget")
        GameObject.Destroy(widget.gameObject)
        ResCache.SetUISpriteAsync(widget, "ui/atlas/atlas", "icon", function(ok, obj, loader)
            seen = { ok = ok, objIsNil = obj == nil, count = loader and loader.RefCount or -1 }
        end, true)
    )"));
    FramesUntil([&] { return !IsNil("seen"); });
    ASSERT_TRUE(Run(R"(summary = string.format("%s %s %d", tostring(seen.ok), tostring(seen.objIsNil), seen.count))"));
    // The callback still receives the loader, and its count is already 0, so the reference was
    // given back before the callback ran. A count of -1 would mean that no loader was passed.
    EXPECT_EQ(Global<std::string>("summary"), "false true 0");
    EXPECT_TRUE(recorder().reports.empty()) << recorder().reports.front().message;
}

// Each bad call is reported against the call and changes nothing: no reference released, no
// instance made, nothing loaded.
TEST_F(ResCacheLua, BadArgumentsFromScriptsAreReportedAndChangeNothing) {
    // Takes one real reference, so that a faulty ReleaseAssets call below would have something to
    // release by mistake.
    ASSERT_TRUE(Run(R"(clip = ResCache.GetAnimationClip("ui/clip/clip"))"));
    ASSERT_EQ(CountOf("ui/clip/clip", AssetType::AnimationClip), 1);
    // The script to run, and a fragment that its single report must contain.
    struct Case {
        std::string script;
        std::string reported;
    };
    // The second case pairs a valid clip with an unknown type. The clip's count must stay at 1, so
    // the types are all checked before the first release.
    const std::vector<Case> cases{
        {R"(ResCache.ReleaseAssets({"ui/clip/clip", "ui/tex/tex"}, {"AnimationClip"}))", "2 paths but only 1 types"},
        {R"(ResCache.ReleaseAssets({"ui/clip/clip", "ui/tex/tex"}, {"AnimationClip", "Bogus"}))",
         "unknown asset type 'Bogus'"},
        {R"(made = ResCache.AddGameObjectWithComp(nil, "ui/hero/hero", false, "NoSuchType"))",
         "unknown component type 'NoSuchType'"},
        {R"(made = ResCache.AddGameObjectWithComp(nil, "ui/hero/hero", false, "ResCache"))",
         "'ResCache' is not a component type"},
        {R"(made = ResCache.AddGameObjectWithComp(nil, "ui/hero/hero", false, "Widget"))",
         "Widget cannot be added from a script"},
        {R"(made = ResCache.SetMaterial(GameObject.New("plain"), "ui/mat/mat"))",
         "bad arguments to 'ResCache.SetMaterial' (got GameObject"},
        {R"(ResCache.DisposeWhileCheck({ {} }))", "bundle urls"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        recorder().reports.clear();
        // Run itself succeeds: a bad argument is reported but does not end the script with an
        // error.
        EXPECT_TRUE(Run(c.script));
        ASSERT_EQ(recorder().reports.size(), 1u);
        EXPECT_TRUE(luatest::Contains(recorder().reports.front().message, c.reported))
            << recorder().reports.front().message;
        EXPECT_TRUE(IsNil("made"));
        EXPECT_EQ(engine::GameObject::Find("hero"), nullptr);
        // CountOf gives -1 when no loader is cached, unlike 0 for one that is cached but
        // unreferenced, so this shows that nothing was loaded.
        EXPECT_EQ(CountOf("ui/hero/hero", AssetType::GameObject), -1);
        EXPECT_EQ(CountOf("ui/mat/mat", AssetType::Material), -1);
        EXPECT_EQ(CountOf("ui/clip/clip", AssetType::AnimationClip), 1);
    }

    recorder().reports.clear();
    // More types than paths is accepted: the one path uses the first type, the extra type is
    // ignored, and the clip's count goes from 1 to 0.
    EXPECT_TRUE(Run(R"(ResCache.ReleaseAssets({"ui/clip/clip"}, {"AnimationClip", "Texture2D"}))"));
    EXPECT_EQ(CountOf("ui/clip/clip", AssetType::AnimationClip), 0);
    EXPECT_TRUE(recorder().reports.empty()) << recorder().reports.front().message;
}

// The atlas template already carries a WidgetAtlas: the instance keeps that one only.
TEST_F(ResCacheLua, AComponentNamedByAScriptIsAddedOnlyWhenTheInstanceHasNone) {
    ASSERT_TRUE(Run(R"(
        parent = GameObject.New("parent")
        hero = ResCache.AddGameObjectWithComp(parent, "ui/hero/hero", false, "Animation")
        atlas = ResCache.AddGameObjectWithComp(parent, "ui/atlas/atlas", false, "WidgetAtlas")
    )"));
    auto* hero = Global<engine::GameObject*>("hero").value_or(nullptr);
    auto* atlas = Global<engine::GameObject*>("atlas").value_or(nullptr);
    ASSERT_NE(hero, nullptr);
    ASSERT_NE(atlas, nullptr);
    // Both counts are 1 for different reasons: the hero gets its Animation from the call, while
    // the atlas keeps the component it came with.
    EXPECT_EQ(hero->GetComponents<engine::Animation>().size(), 1u);
    EXPECT_EQ(atlas->GetComponents<engine::WidgetAtlas>().size(), 1u);
    EXPECT_EQ(hero->transform()->parent()->gameObject()->name(), "parent");
    EXPECT_EQ(CountOf("ui/hero/hero", AssetType::GameObject), 1);
    EXPECT_TRUE(recorder().reports.empty()) << recorder().reports.front().message;
}

// One SetMaterial serves widgets and renderers: the first argument's class picks the form, and
// the target draws with its own copy of the material.
TEST_F(ResCacheLua, SetMaterialBindsACopyToWidgetsAndRenderersAlike) {
    for (const char* kind : {"SpriteWidget", "TextureWidget", "MeshRenderer", "SpriteRenderer"}) {
        SCOPED_TRACE(kind);
        // Hands the class name over as a global, since the script below is the same raw string for
        // every kind.
        ASSERT_TRUE(Run(std::string("KIND = '") + kind + "'"));
        ASSERT_TRUE(Run(R"(
            local target = GameObject.New("target"):AddComponent(KIND)
            local copy = ResCache.SetMaterial(target, "ui/mat/mat")
            bound = copy ~= nil and target.material == copy and copy.shader ~= nil
            GameObject.Destroy(target.gameObject)
        )"));
        // True only if a copy came back, the target's material is that same copy, and the copy has
        // a shader.
        EXPECT_EQ(Global<bool>("bound"), true);
        Frames(1);
        // After the frame in which the target is destroyed, its reference is returned. The
        // material stays cached with a count of 0, so each kind starts without references left by
        // the one before.
        EXPECT_EQ(CountOf("ui/mat/mat", AssetType::Material), 0);
    }
    EXPECT_TRUE(recorder().reports.empty()) << recorder().reports.front().message;
}

TEST_F(ResCacheLua, ThreadPoolNumbersRoundTripAndARefusalChangesNothing) {
    // The pool is shared by the whole process, so its limits are saved here and put back after the
    // script.
    int minWorker = 0, minCompletion = 0, maxWorker = 0, maxCompletion = 0;
    engine::ThreadPool::Shared().GetMinThreads(minWorker, minCompletion);
    engine::ThreadPool::Shared().GetMaxThreads(maxWorker, maxCompletion);
    // The maximum is set first, to 40 and 41, so the minimum of 3 and 4 fits under it. The minimum
    // of 50 and 50 exceeds it and is refused, leaving 3 and 4 in place. The getters return both
    // numbers as multiple results.
    ASSERT_TRUE(Run(R"(
        ResCache.SetThreadPoolMaxNum(40, 41)
        ResCache.SetThreadPoolMinNum(3, 4)
        ResCache.SetThreadPoolMinNum(50, 50)
        local minW, minC = ResCache.GetThreadPoolMinNum(0, 0)
        local maxW, maxC = ResCache.GetThreadPoolMaxNum(0, 0)
        numbers = table.concat({ minW, minC, maxW, maxC }, ",")
    )"));
    engine::ThreadPool::Shared().SetMinThreads(minWorker, minCompletion);
    engine::ThreadPool::Shared().SetMaxThreads(maxWorker, maxCompletion);
    EXPECT_EQ(Global<std::string>("numbers"), "3,4,40,41");
    EXPECT_TRUE(recorder().reports.empty()) << recorder().reports.front().message;
}

TEST_F(ResCacheLua, DisposeWhileCheckExtendsTheScriptsOwnTable) {
    auto top = AssetBundleLoader::Loader("ui/top.bytes", LoaderMode::Sync);
    top->Start();
    // Leaves ui/top cached at a count of 0, ready to be disposed by the script's call.
    top->Release();
    ASSERT_TRUE(Run(R"(
        list = { "ui/top.bytes" }
        local same = list
        ResCache.DisposeWhileCheck(list)
        urls = table.concat(same, ",")
    )"));
    // The script joins same, a second name for the table made before the call, so the urls must
    // have been appended to that table and not to a replacement.
    EXPECT_EQ(Global<std::string>("urls"), "ui/top.bytes,ui/mid.bytes,ui/leaf.bytes");
    for (const char* url : {"ui/top.bytes", "ui/mid.bytes", "ui/leaf.bytes"})
        EXPECT_EQ(AbstractLoader::GetCacheLoader<AssetBundleLoader>(url, &AssetType::AssetBundle), nullptr) << url;
    EXPECT_TRUE(recorder().reports.empty()) << recorder().reports.front().message;
}

TEST_F(ResCacheLua, ShaderCacheFallsBackToTheEnginesShaders) {
    engine::Shader::AddBuiltin("Test/Builtin");
    // Clear empties the cache first, so the built-in shader cannot be found there and has to come
    // from the engine. An unknown name gives nil without a report.
    ASSERT_TRUE(Run(R"(
        ShaderCache.Clear()
        found = ShaderCache.LoadShader("Test/Builtin").name
        missing = ShaderCache.LoadShader("Test/None") == nil
    )"));
    // Built-in shaders are shared state and would otherwise reach later tests. The checks below
    // need only the string and the boolean that the script has already stored.
    engine::Shader::ResetBuiltinsForTests();
    EXPECT_EQ(Global<std::string>("found"), "Test/Builtin");
    EXPECT_EQ(Global<bool>("missing"), true);
    EXPECT_TRUE(recorder().reports.empty()) << recorder().reports.front().message;
}

}  // namespace

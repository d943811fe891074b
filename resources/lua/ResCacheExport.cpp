/*
 * Exposes ResCache to scripts as one class of static functions, added group by group. A lambda
 * stands between script and ResCache where arguments need work: it unwraps the target, moves the
 * callback on and lets trailing arguments take defaults. Functions that need none of this are
 * bound directly. A destroyed target arrives as a null pointer, so ResCache still gets the call.
 * Asset kind names, component types and url tables are checked before the call they serve, so a
 * bad one raises an error with nothing released or created.
 */
#include "resources/lua/ResCacheExport.h"

#include <optional>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include <fmt/format.h>

#include "core/lua/bind/ComponentTypeArg.h"
#include "core/lua/bind/LuaClass.h"
#include "core/lua/bind/LuaStackGuard.h"
#include "engine/animation/Animation.h"
#include "engine/animation/PlayableDirector.h"
#include "engine/bundle/AssetType.h"
#include "engine/bundle/RenderAssets.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/RawImage.h"
#include "engine/canvas/Text.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/RectTransform.h"
#include "engine/widgets/SpriteWidget.h"
#include "engine/widgets/TextureWidget.h"
#include "resources/binders/ResCache.h"
#include "resources/loaders/AbstractLoader.h"
#include "resources/lua/BinderTarget.h"

namespace e = engine;

namespace {

// A live object of class T gives its pointer, a destroyed one gives null. The binders below pass
// the object member on untested, so ResCache has to be ready for null.
template <class T>
using Target = BinderTarget<T>;
using Paths = std::vector<std::string>;

// A trailing callback that may be left out.
LuaDefaults<LoadDelegate> noCallback() { return LuaDefaults(LoadDelegate()); }

// The defaults belong to the last parameters. SetUISpriteAsync has nine parameters and six
// defaults, so widget, path and sprite name are required, and a call with only these runs with an
// empty callback, showLoading false, depth and offsets 0 and scale 1. SetUITextureAsync has no
// sprite name, so two arguments are enough there. A parameter added at the end needs its default
// added in the same position.
void addWidgetBinders(LuaClass<ResCache>& cls) {
    cls.Static("SetUISprite",
               [](Target<e::SpriteWidget> widget, const std::string& path, const std::string& spriteName) {
                   ResCache::SetUISprite(widget.object, path, spriteName);
               })
        .Static("SetUISpriteAsync",
                [](Target<e::SpriteWidget> widget, const std::string& path, const std::string& spriteName,
                   LoadDelegate cb, bool showLoading, int depth, int offsetX, int offsetY, float scale) {
                    ResCache::SetUISpriteAsync(widget.object, path, spriteName, std::move(cb), showLoading, depth,
                                               offsetX, offsetY, scale);
                },
                LuaDefaults(LoadDelegate(), false, 0, 0, 0, 1.0f))
        .Static("SetUITexture", [](Target<e::TextureWidget> widget,
                                   const std::string& path) { ResCache::SetUITexture(widget.object, path); })
        .Static(
            "SetUITextureAsync",
            [](Target<e::TextureWidget> widget, const std::string& path, LoadDelegate cb, bool showLoading, int depth,
               int offsetX, int offsetY, float scale) {
                ResCache::SetUITextureAsync(widget.object, path, std::move(cb), showLoading, depth, offsetX, offsetY,
                                            scale);
            },
            LuaDefaults(LoadDelegate(), false, 0, 0, 0, 1.0f));
}

// The canvas forms with a loading display take no depth, so their default lists hold five values,
// not six: callback, showLoading, two offsets and scale. A list copied from the widget group would
// not line up with these parameters.
void addCanvasBinders(LuaClass<ResCache>& cls) {
    cls.Static("SetRawImage",
               [](Target<e::RawImage> image, const std::string& path) { ResCache::SetRawImage(image.object, path); })
        .Static(
            "SetRawImageAsync",
            [](Target<e::RawImage> image, const std::string& path, LoadDelegate cb, bool showLoading, int offsetX,
               int offsetY, float scale) {
                ResCache::SetRawImageAsync(image.object, path, std::move(cb), showLoading, offsetX, offsetY, scale);
            },
            LuaDefaults(LoadDelegate(), false, 0, 0, 1.0f))
        .Static("SetImage", [](Target<e::Image> image, const std::string& path,
                               const std::string& name) { ResCache::SetImage(image.object, path, name); })
        .Static("SetImageByAtlas", [](Target<e::Image> image, const std::string& path,
                                      const std::string& name) { ResCache::SetImageByAtlas(image.object, path, name); })
        .Static(
            "SetImageByAtlasAsync",
            [](Target<e::Image> image, const std::string& path, const std::string& name, LoadDelegate cb,
               bool showLoading, int offsetX, int offsetY, float scale) {
                ResCache::SetImageByAtlasAsync(image.object, path, name, std::move(cb), showLoading, offsetX, offsetY,
                                               scale);
            },
            LuaDefaults(LoadDelegate(), false, 0, 0, 1.0f))
        .Static("SetTextFont",
                [](Target<e::Text> text, const std::string& path) { ResCache::SetTextFont(text.object, path); })
        .Static(
            "SetTextFontAsync",
            [](Target<e::Text> text, const std::string& path, LoadDelegate cb) {
                ResCache::SetTextFontAsync(text.object, path, std::move(cb));
            },
            noCallback());
}

// Unlike the immediate widget and canvas setters, SetSprite and SetClipSprite return what ResCache
// returns; their async forms return nothing and leave the outcome to the callback.
void addSpriteBinders(LuaClass<ResCache>& cls) {
    cls.Static("SetSprite", [](Target<e::SpriteRenderer> renderer, const std::string& path,
                               const std::string& name) { return ResCache::SetSprite(renderer.object, path, name); })
        .Static("SetSpriteAsync",
                [](Target<e::SpriteRenderer> renderer, const std::string& path, const std::string& name,
                   LoadDelegate cb) { ResCache::SetSpriteAsync(renderer.object, path, name, std::move(cb)); },
                noCallback())
        .Static("SetClipSprite",
                [](Target<e::SpriteRenderer> renderer, const std::string& path, const std::string& name) {
                    return ResCache::SetClipSprite(renderer.object, path, name);
                })
        .Static(
            "SetClipSpriteAsync",
            [](Target<e::SpriteRenderer> renderer, const std::string& path, const std::string& name, LoadDelegate cb) {
                ResCache::SetClipSpriteAsync(renderer.object, path, name, std::move(cb));
            },
            noCallback());
}

// The component is added only when the instance has none of that type yet.
ResCache::ComponentAdder adderFor(const ComponentTypeArg& type, int index) {
    const ComponentType& found = type.Require(index);
    // Refused here, before any instance is created; the index tells the script which argument was
    // at fault.
    if (!found.add) throw LuaArgumentError(index, fmt::format("{0} cannot be added from a script", found.name));
    // Copies type.type into the closure, since a reference to the argument would dangle if the
    // adder were kept longer than the call.
    return [kind = type.type](e::GameObject& instance) -> e::Component* {
        if (e::Component* present = kind->find(instance)) return present;
        return kind->add(instance);
    };
}

// The place of releaseHandy differs: AddGameObjectWithCallBack takes it before the callback,
// AddGameObjectAsync after it, and each default list follows its own function's order.
// LoadInstanceGameObject and AddGameObjectWithComp are given no defaults, so scripts pass every
// argument.
void addInstanceBinders(LuaClass<ResCache>& cls) {
    cls.Static("LoadInstanceGameObject",
               [](const std::string& path, LoadDelegate cb) { ResCache::LoadInstanceGameObject(path, std::move(cb)); })
        .Static("AddGameObject",
                [](Target<e::GameObject> parent, const std::string& path, bool releaseHandy) {
                    return ResCache::AddGameObject(parent.object, path, releaseHandy);
                },
                LuaDefaults(false))
        .Static("AddGameObjectWithCallBack",
                [](Target<e::GameObject> parent, const std::string& path, bool releaseHandy, LoadDelegate cb) {
                    return ResCache::AddGameObjectWithCallBack(parent.object, path, releaseHandy, std::move(cb));
                },
                LuaDefaults(false, LoadDelegate()))
        .Static(
            "AddGameObjectWithComp",
            [](Target<e::GameObject> parent, const std::string& path, bool releaseHandy, const ComponentTypeArg& type) {
                // 4 is the position of the type among the script's arguments: parent 1, path 2,
                // releaseHandy 3, type 4. It has to change with the parameter list, or errors
                // would point at the wrong argument.
                const ResCache::ComponentAdder add = adderFor(type, 4);
                return ResCache::AddGameObjectWithComp(parent.object, path, releaseHandy, add);
            })
        .Static("AddGameObjectForEditor",
                [](Target<e::GameObject> parent, const std::string& path) {
                    return ResCache::AddGameObjectForEditor(parent.object, path);
                })
        .Static("AddGameObjectAsync",
                [](Target<e::GameObject> parent, const std::string& path, LoadDelegate cb, bool releaseHandy) {
                    ResCache::AddGameObjectAsync(parent.object, path, std::move(cb), releaseHandy);
                },
                LuaDefaults(LoadDelegate(), false))
        .Static("CacheGameObject",
                [](Target<e::GameObject> parent, const std::string& path) {
                    return ResCache::CacheGameObject(parent.object, path);
                })
        .Static("CacheGameObjectAsync",
                [](Target<e::GameObject> parent, const std::string& path, LoadDelegate cb) {
                    ResCache::CacheGameObjectAsync(parent.object, path, std::move(cb));
                },
                noCallback());
}

// GetAnimationClip has no target object, only a path. SetPlayableAssetAsync departs from the other
// async binders: it takes no callback and returns ResCache's result to the script.
void addClipBinders(LuaClass<ResCache>& cls) {
    cls.Static("AddAnimationClip",
               [](Target<e::Animation> anim, const std::string& path) {
                   return ResCache::AddAnimationClip(anim.object, path);
               })
        .Static("GetAnimationClip", [](const std::string& path) { return ResCache::GetAnimationClip(path); })
        .Static("AddAnimationClipAsync",
                [](Target<e::Animation> anim, const std::string& path, LoadDelegate cb) {
                    ResCache::AddAnimationClipAsync(anim.object, path, std::move(cb));
                },
                noCallback())
        .Static("SetPlayableAsset",
                [](Target<e::PlayableDirector> director, const std::string& path) {
                    return ResCache::SetPlayableAsset(director.object, path);
                })
        .Static("SetPlayableAssetAsync", [](Target<e::PlayableDirector> director, const std::string& path) {
            return ResCache::SetPlayableAssetAsync(director.object, path);
        });
}

// SetMaterial is one function: the first argument's class picks the widget or the renderer form.
void addMaterialBinders(LuaClass<ResCache>& cls) {
    // The two forms can be told apart even for a destroyed object, because the target check looks
    // at its class: a destroyed SpriteWidget still passes as a Widget but not as a Renderer, so
    // the widget form runs, with null. Were the class not tested, a destroyed object would fit
    // both forms.
    cls.Static("SetMaterial", [](Target<e::Widget> widget,
                                 const std::string& path) { return ResCache::SetMaterial(widget.object, path); })
        .Static("SetMaterial", [](Target<e::Renderer> renderer,
                                  const std::string& path) { return ResCache::SetMaterial(renderer.object, path); })
        .Static("SetLocalMaterial",
                [](Target<e::Graphic> graphic, const std::string& path) {
                    return ResCache::SetLocalMaterial(graphic.object, path);
                })
        .Static("LoadInstanceMaterial", [](Target<e::GameObject> go, const std::string& path) {
            return ResCache::LoadInstanceMaterial(go.object, path);
        });
}

// These binders take a GameObject as their target rather than a particular component.
// SetCubemapAsync is the only one with a callback; the rest return ResCache's result.
void addLightingBinders(LuaClass<ResCache>& cls) {
    cls.Static("LoadRenderTexture",
               [](Target<e::GameObject> go, const std::string& path) {
                   return ResCache::LoadRenderTexture(go.object, path);
               })
        .Static("LoadCubemap", [](Target<e::GameObject> go,
                                  const std::string& path) { return ResCache::LoadCubemap(go.object, path); })
        .Static("SetSceneData", [](Target<e::GameObject> go,
                                   const std::string& path) { return ResCache::SetSceneData(go.object, path); })
        .Static("SetCubemapAsync",
                [](Target<e::GameObject> go, const std::string& path, LoadDelegate cb) {
                    ResCache::SetCubemapAsync(go.object, path, std::move(cb));
                },
                noCallback())
        .Static("LoadTexture", [](Target<e::GameObject> go, const std::string& path) {
            return ResCache::LoadTexture(go.object, path);
        });
}

// Depth exists only for the widget placeholder, so AddLoadingSprite has four defaults and
// AddLoadingImage three; both may be called with the target alone.
void addPlaceholders(LuaClass<ResCache>& cls) {
    cls.Static("AddLoadingSprite",
               [](Target<e::Widget> widget, int depth, int offsetX, int offsetY, float scale) {
                   ResCache::AddLoadingSprite(widget.object, depth, offsetX, offsetY, scale);
               },
               LuaDefaults(0, 0, 0, 1.0f))
        .Static("RemoveLoadingSprite", [](Target<e::Widget> widget) { ResCache::RemoveLoadingSprite(widget.object); })
        .Static(
            "AddLoadingImage",
            [](Target<e::RectTransform> rect, int offsetX, int offsetY, float scale) {
                ResCache::AddLoadingImage(rect.object, offsetX, offsetY, scale);
            },
            LuaDefaults(0, 0, 1.0f))
        .Static("RemoveLoadingImage", [](Target<e::RectTransform> rect) { ResCache::RemoveLoadingImage(rect.object); })
        .Static(
            "AddChild",
            [](Target<e::GameObject> parent, Target<e::GameObject> go, int layer) {
                // Both objects are unwrapped, so either may reach ResCache as null; a layer that
                // is left out is passed as -1.
                return ResCache::AddChild(parent.object, go.object, layer);
            },
            LuaDefaults(-1));
}

// The single-path preloads let the callback be left out; the list and group forms have no default
// for it. ReleasePreload needs no conversion and is bound as it is.
void addPreloads(LuaClass<ResCache>& cls) {
    cls.Static("PreloadSpriteAtlas",
               [](const std::string& path, LoadDelegate cb) { ResCache::PreloadSpriteAtlas(path, std::move(cb)); },
               noCallback())
        .Static("PreloadGameObject",
                [](const std::string& path, LoadDelegate cb) { ResCache::PreloadGameObject(path, std::move(cb)); },
                noCallback())
        .Static("PreloadAssetsSync",
                [](const Paths& paths, LoadDelegate cb) { ResCache::PreloadAssetsSync(paths, std::move(cb)); })
        .Static("PreloadAssets", [](const std::string& group, const Paths& paths,
                                    LoadDelegate cb) { ResCache::PreloadAssets(group, paths, std::move(cb)); })
        .Static("PreloadABs", [](const std::string& group, const Paths& abUrls,
                                 LoadDelegate cb) { ResCache::PreloadABs(group, abUrls, std::move(cb)); })
        .Static("ReleasePreload", &ResCache::ReleasePreload);
}

// Asset kinds come from scripts by name; every name is checked before anything is released.
std::vector<const e::AssetType*> assetTypesNamed(const Paths& paths, const std::vector<std::string>& names) {
    // Each path needs a kind, so fewer names than paths is refused: 3 paths with 2 types throws.
    // Surplus names are let through but still looked up, so 2 paths with 3 types gives 3 kinds, or
    // an error if the third is unknown.
    if (names.size() < paths.size()) {
        throw std::invalid_argument(
            fmt::format("{0} paths but only {1} types; nothing released", paths.size(), names.size()));
    }
    // Filled in the order of the names, so a kind keeps the position its name had in the script's
    // list.
    std::vector<const e::AssetType*> kinds;
    for (const std::string& name : names) {
        const e::AssetType* kind = e::AssetType::Find(name);
        // Throwing in the middle of the loop loses only the local list; ReleaseAssets is called
        // after this function has returned in full.
        if (!kind) throw std::invalid_argument(fmt::format("unknown asset type '{0}'; nothing released", name));
        kinds.push_back(kind);
    }
    return kinds;
}

// The list grows in place, so the script's own table receives the urls appended to it.
void disposeWhileCheck(const LuaTable& table) {
    const auto interpreter = table.Interpreter();
    if (!interpreter) throw std::invalid_argument("a table of bundle urls expected");
    lua_State* L = interpreter->state();
    // Must be set up before the first push: the table stays on the stack below with no pop of its
    // own, whether the function returns or throws.
    LuaStackGuard guard(L);
    table.PushValue(L);
    std::optional<Paths> list = LuaValue<Paths>::Check(L, -1);
    if (!list) throw std::invalid_argument("the list must hold bundle urls (strings) only");
    // What grows here is the local copy; the script's table changes only in the loop that follows.
    ResCache::DisposeWhileCheck(*list);
    // Lua lists start at 1, so entry i goes to slot i + 1: with two urls passed in and one
    // appended, slots 1 and 2 are rewritten and slot 3 is new. The table sits at -2 once the value
    // is pushed, and lua_rawseti pops that value, so the stack is level again after each round.
    for (std::size_t i = 0; i < list->size(); ++i) {
        LuaValue<std::string>::Push(L, (*list)[i]);
        lua_rawseti(L, -2, static_cast<int>(i + 1));
    }
}

// ReleaseAssets needs a lambda because its kinds arrive as names. DisposeWhileCheck is bound to
// the local function, not to the one in ResCache, because the script's table has to be written
// back.
void addReleases(LuaClass<ResCache>& cls) {
    cls.Static("ReleaseAssets",
               [](const Paths& paths, const std::vector<std::string>& types) {
                   ResCache::ReleaseAssets(paths, assetTypesNamed(paths, types));
               })
        .Static("ReleaseABs", &ResCache::ReleaseABs)
        .Static("ReleasePrefab", &ResCache::ReleasePrefab)
        .Static("DisposeABs", &ResCache::DisposeABs)
        .Static("DisposeResourcesHandy", &ResCache::DisposeResourcesHandy)
        .Static("DisposePrefabRelatedABs", &ResCache::DisposePrefabRelatedABs)
        .Static("DisposeWhileCheck", &disposeWhileCheck);
}

// In both download forms only interval may be left out, and then it is 0; callback and progress
// come before it and have no default, so a script gives all four leading arguments.
void addDownloads(LuaClass<ResCache>& cls) {
    cls.Static("DownloadAssets",
               [](const std::string& group, const Paths& paths, DownloadDelegate callback,
                  DownloadGroupProgressDelegate progress, float interval) {
                   ResCache::DownloadAssets(group, paths, std::move(callback), std::move(progress), interval);
               },
               LuaDefaults(0.0f))
        .Static("DownloadABs",
                [](const std::string& group, const Paths& abUrls, DownloadDelegate callback,
                   DownloadGroupProgressDelegate progress, float interval) {
                    ResCache::DownloadABs(group, abUrls, std::move(callback), std::move(progress), interval);
                },
                LuaDefaults(0.0f))
        .Static("CancelDownload", &ResCache::CancelDownload)
        .Static("GetAllABUrls", &ResCache::GetAllABUrls)
        .Static("GetABUrl", &ResCache::GetABUrl)
        .Static("ClearSpecialLoadFailAB", &ResCache::ClearSpecialLoadFailAB);
}

// The getters' two arguments only stand in for the out parameters; both numbers come back as results.
void addThreadKnobs(LuaClass<ResCache>& cls) {
    using Placeholder = std::optional<LuaRef>;
    cls.Static("SetUseThreadDownload", &ResCache::SetUseThreadDownload)
        .Static("GetThreadPoolMinNum",
                [](Placeholder, Placeholder) {
                    const auto [worker, completion] = ResCache::GetThreadPoolMinNum();
                    // The two numbers are put in a tuple so that the script receives them as
                    // separate results, worker first and completion second.
                    return std::tuple<int, int>(worker, completion);
                })
        .Static("GetThreadPoolMaxNum",
                [](Placeholder, Placeholder) {
                    const auto [worker, completion] = ResCache::GetThreadPoolMaxNum();
                    return std::tuple<int, int>(worker, completion);
                })
        .Static("SetThreadPoolMinNum", &ResCache::SetThreadPoolMinNum)
        .Static("SetThreadPoolMaxNum", &ResCache::SetThreadPoolMaxNum);
}

}  // namespace

void ResCacheExport::Register(lua_State* L) {
    // The groups share this one object by reference, so they all add to the same script class.
    // SetMaterial is the only name added twice, and its two forms sit in one group; a new function
    // needs a name no other group uses, unless an overload is meant.
    LuaClass<ResCache> cls(L, kName);
    addWidgetBinders(cls);
    addCanvasBinders(cls);
    addSpriteBinders(cls);
    addInstanceBinders(cls);
    addClipBinders(cls);
    addMaterialBinders(cls);
    addLightingBinders(cls);
    addPlaceholders(cls);
    addPreloads(cls);
    addReleases(cls);
    addDownloads(cls);
    addThreadKnobs(cls);
}

/*
 * Exposes two sprite flipbooks to Lua: Sprite2DAnimator, which plays Sprite2DAnimation clips, and
 * UGUISpriteAnimation, which has its own frames and atlas. Each class has its own registration
 * function, and Register runs the three in turn. Object references inside the players are handles,
 * so the bindings unwrap them to pointers on reading and wrap them again on writing. Lists cross
 * as new vectors, so changing one that was read does not change the player until it is assigned
 * back.
 */
#include "ui/lua/SpriteAnimationExport.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/lua/bind/ComponentTypes.h"
#include "core/lua/bind/LuaClass.h"
#include "resources/loaders/AbstractLoader.h"
#include "ui/animation/Sprite2DAnimation.h"
#include "ui/animation/Sprite2DAnimator.h"
#include "ui/animation/UGUISpriteAnimation.h"

namespace {

using Clip = Sprite2DAnimation;
using Player = Sprite2DAnimator;
using Canvas = UGUISpriteAnimation;

// The clip's settings are bound as plain fields, so a script's write lands in the member with no
// setter in between.
void registerClip(lua_State* L) {
    LuaClass<Clip>(L, "Sprite2DAnimation")
        .Base<engine::Behaviour>()
        .Field("atlas", &Clip::atlas)
        .Field("sprites", &Clip::sprites)
        .Field("frame", &Clip::frame)
        .Field("flip", &Clip::flip)
        .Field("loop", &Clip::loop)
        .Method("GetFrameEventName", &Clip::GetFrameEventName)
        .Method("HasFrameEvent", &Clip::HasFrameEvent);
}

// Unwraps the player's clip handles into a new vector, keeping order and length. Nothing is
// filtered: a handle that yields null keeps its place, so positions still match player.animations.
// The pointers carry no ownership.
std::vector<Clip*> clips(const Player& player) {
    std::vector<Clip*> all;
    for (const auto& clip : player.animations) all.push_back(clip.get());
    return all;
}

// Play has three forms, which pick the animation by clip, by index or by name. In each, an absent
// last argument becomes 0. IsPlaying with a name asks about one animation, while the isPlaying
// property takes no name; the two differ in Lua only by the case of the first letter.
void registerPlayer(lua_State* L) {
    LuaClass<Player>(L, "Sprite2DAnimator")
        .Base<engine::Behaviour>()
        .Method("Play", [](Player& p, Clip* clip, std::optional<float> n) { return p.Play(clip, n.value_or(0)); })
        .Method("Play", [](Player& p, int index, std::optional<float> n) { return p.Play(index, n.value_or(0)); })
        .Method("Play", [](Player& p, const std::string& name, std::optional<float> n) { return p.Play(name, n.value_or(0)); })
        .Method("Pause", &Player::Pause)
        .Method("Resume", &Player::Resume)
        .Method("Stop", &Player::Stop)
        .Method("GetAnimation", &Player::GetAnimation)
        .Method("IsPlaying", [](Player& p, const std::string& name) { return p.IsPlaying(name); })
        .Property("isPlaying", [](Player& p) { return p.isPlaying(); })
        .StaticProperty("VEC3_FLIP", [] { return Player::VEC3_FLIP; })
        .Property("currAnimation", [](Player& p) { return p.currAnimation.get(); }, [](Player& p, Clip* c) { p.currAnimation = c; })
        .Property("animations", &clips,
                  [](Player& p, const std::optional<std::vector<Clip*>>& list) {
                      // Assignment replaces the whole list: with three clips held and two given,
                      // two remain, in the given order. An absent list counts as empty and just
                      // clears. The incoming vector is separate from p.animations, so a list read
                      // from this same player can be assigned back although the old handles are
                      // cleared first.
                      p.animations.clear();
                      for (Clip* clip : list.value_or(std::vector<Clip*>{})) p.animations.emplace_back(clip);
                  })
        .Property("spRenderer", [](Player& p) { return p.spRenderer.get(); },
                  [](Player& p, engine::SpriteRenderer* r) { p.spRenderer = r; })
        .Property("luaAnimeEvent", [](Player& p) { return p.luaAnimeEvent.get(); },
                  [](Player& p, LuaAnimationEvent* e) { p.luaAnimeEvent = e; })
        .Property("flip", [](Player& p) { return p.flip.get(); }, [](Player& p, engine::Transform* t) { p.flip = t; })
        .Field("autoPlay", &Player::autoPlay)
        .StaticProperty("AnimMaterials", [] { return Player::AnimMaterials(); });
}

// framesPerSecond, namePrefix and loop go through setters, but mFPS, mPrefix and mLoop are bound
// as raw fields, so writing those skips whatever the setters do. frames and isPlaying have a
// getter alone and are read-only to scripts.
void registerCanvasPlayer(lua_State* L) {
    LuaClass<Canvas>(L, "UGUISpriteAnimation")
        .Base<engine::Behaviour>()
        .Method("RebuildSpriteList", &Canvas::RebuildSpriteList)
        .Method("RebuildSpriteListUseStaticPool", &Canvas::RebuildSpriteListUseStaticPool)
        .Method("Play", &Canvas::Play)
        .Method("Pause", &Canvas::Pause)
        .Method("ResetToBeginning", &Canvas::ResetToBeginning)
        .Method("ResetAtlas", &Canvas::ResetAtlas)
        .Method("ResetAtlasCallBack", &Canvas::ResetAtlasCallBack)
        .Property("frames", &Canvas::frames)
        .Property("framesPerSecond", &Canvas::framesPerSecond, &Canvas::setFramesPerSecond)
        .Property("namePrefix", &Canvas::namePrefix, &Canvas::setNamePrefix)
        .Property("loop", &Canvas::loop, &Canvas::setLoop)
        .Property("isPlaying", &Canvas::isPlaying)
        .Field("frameIndex", &Canvas::frameIndex)
        .Field("mFPS", &Canvas::mFPS)
        .Field("mPrefix", &Canvas::mPrefix)
        .Field("mLoop", &Canvas::mLoop)
        .Field("mSnap", &Canvas::mSnap)
        .Field("mAtlas", &Canvas::mAtlas)
        .Field("isUseStaticPool", &Canvas::isUseStaticPool)
        .StaticProperty("atalsNameDic", [] {
            // Builds a new list on every read, keeping the atlas names and dropping the ids. Two
            // ids whose atlases share a name therefore give that name twice, and editing the list
            // leaves the dictionary as it was.
            std::vector<std::string> names;
            for (const auto& [id, atlas] : Canvas::atalsNameDic()) names.push_back(atlas.name);
            return names;
        });
}

}  // namespace

void SpriteAnimationExport::Register(lua_State* L) {
    registerClip(L);
    registerPlayer(L);
    registerCanvasPlayer(L);
}

// Clip, Player and Canvas are local aliases; the strings are the names given to LuaClass above and
// have to stay equal to them.
void SpriteAnimationExport::ListComponentTypes() {
    ComponentTypes::Add<Clip>("Sprite2DAnimation");
    ComponentTypes::Add<Player>("Sprite2DAnimator");
    ComponentTypes::Add<Canvas>("UGUISpriteAnimation");
}

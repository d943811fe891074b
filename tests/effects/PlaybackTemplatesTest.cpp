/*
 * Describes a hero model and a small projectile in JSON, turns each into an object template,
 * instantiates it and checks that values and references arrive on the copies. The JSON helpers at
 * the top write node references, clip references and component entries; the fixture's Make
 * resolves clip names to two clips it holds itself. References must land inside the copy that owns
 * them, which is why the first test compares two copies of one template. The last test also feeds
 * in a reference of the wrong kind and expects a readable reason.
 */
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "effects/EffectTemplates.h"
#include "effects/components/ParticleProjectileFadeOut.h"
#include "effects/components/PositionOffset.h"
#include "effects/components/Rotation.h"
#include "effects/components/TrajectoryParticle.h"
#include "effects/model/AnimParticleController.h"
#include "effects/playback/LuaParticleEvent.h"
#include "engine/templates/GameObjectTemplate.h"
#include "engine/templates/Instantiate.h"
#include "engine/templates/KitComponents.h"
#include "tests/support/WorldTest.h"

namespace {

using engine::GameObject;
using nlohmann::json;

// A reference by path from the template's root; an empty path means the root itself. In these
// braced lists a list whose elements are all pairs starting with a string becomes a JSON object,
// and other lists become arrays, so the double braces matter here.
json node(const std::string& path) { return {{"node", path}}; }
// The name is what the lookup in Make receives, so a clip used in a template has to be one that
// the lookup knows.
json clipRef(const std::string& name) { return {{"asset", name}, {"kind", "AnimationClip"}}; }
json component(const std::string& type, json fields) { return {{"type", type}, {"fields", std::move(fields)}}; }

// A hero model as its template describes it: clips, bones, a clip pair with an effect and a
// sound, a display effect, and the effect nodes in a switched-off clone node.
json heroTemplate() {
    // The path of the particle system starts at the hero root although the reference sits on
    // fx_hit itself. The second test instantiates this node alone and still expects the reference
    // to land on the copy's own system.
    const json hit = {
        {"name", "fx_hit"},
        {"components",
         {component("ParticleSystem", {{"main", {{"duration", 1}, {"playOnAwake", false}}}}),
          component("ParticleController", {{"particles", {node("clones/fx_hit")}},
                                           {"attachBone", 2},
                                           {"rotationEnum", 0},
                                           {"displayMode", 1},
                                           {"hideInAction", "^die"},
                                           {"delayTime", 0.25},
                                           {"audioPath", "sound/ui/hit"},
                                           {"volume", 0.5},
                                           {"delaySecond", 0.1},
                                           {"endAnimation", clipRef("finale")}}),
          component("LuaParticleEvent", {{"mTotalTime", 2}, {"UnscaledTime", true}})}}};
    // The null bone keeps its place, so the loaded list has two entries. "fx_hit" in the clip pair
    // is a name to be matched later by LoadParticles, not a node reference resolved while the
    // template loads.
    const json model = {{"anime", node("")},
                        {"bones", {node("hips/chest"), nullptr}},
                        {"artifactID", 2},
                        {"clips",
                         {{{"clip", "attack"},
                           {"particles", {{{"clipParticlePath", "fx_hit"}, {"delayDuration", 0.5}}}},
                           {"audios", {{{"path", "sound/ui/hit"}, {"volume", 0.5}, {"loop", true}, {"delaySecond", 0.1}}}}}}},
                        {"displayParticles", {{{"clipParticlePath", "fx_hit"}, {"artifactID", 2}}}}};
    // The child names are part of the contract: "hips/chest" and "clones/fx_hit" above are found
    // by them, so renaming a child here breaks those references.
    return {{"name", "hero"},
            {"components", {component("Animation", {{"clips", {clipRef("attack")}}}), component("AnimParticleController", model)}},
            {"children",
             {{{"name", "hips"}, {"children", {{{"name", "chest"}}}}}, {{"name", "clones"}, {"active", false}, {"children", {hit}}}}}};
}

class EffectPlaybackTemplates : public testsupport::WorldTest {
protected:
    // Component entries carry their type as text, so both the engine's types and the effect types
    // are registered before a template is made.
    void SetUp() override {
        engine::RegisterKitComponents();
        RegisterEffectTemplates();
    }
    // Null means that the template was refused, with the reason in why if the caller passed one. A
    // root without a name is called "fx".
    std::shared_ptr<engine::GameObjectTemplate> Make(const json& root, std::string* why = nullptr) {
        // Resolves "attack" and "finale" and gives null for other names; the asset type asked for
        // is not looked at.
        const auto lookup = [this](const std::string& name, const engine::AssetType&) -> std::shared_ptr<engine::Asset> {
            return name == "attack" ? attack : name == "finale" ? finale : nullptr;
        };
        return engine::GameObjectTemplate::FromJson(root.value("name", "fx"), root, lookup, why);
    }

    // Held by the fixture so that a test can compare a loaded clip with the very object the lookup
    // returned.
    std::shared_ptr<engine::AnimationClip> attack = std::make_shared<engine::AnimationClip>("attack", 2.0f);
    std::shared_ptr<engine::AnimationClip> finale = std::make_shared<engine::AnimationClip>("finale", 1.0f);
};

TEST_F(EffectPlaybackTemplates, AModelCopyGetsItsOwnPairsBonesAndEffects) {
    std::string why;
    const auto tmpl = Make(heroTemplate(), &why);
    ASSERT_TRUE(tmpl) << why;
    // Two copies of one template show whether anything that should belong to a copy is shared
    // between them.
    GameObject* first = engine::Instantiate(*tmpl->root());
    GameObject* second = engine::Instantiate(*tmpl->root());
    auto* one = first->GetComponent<AnimParticleController>();
    auto* two = second->GetComponent<AnimParticleController>();
    ASSERT_TRUE(one && two);
    EXPECT_EQ(one->anime.get(), first->GetComponent<engine::Animation>());
    ASSERT_EQ(one->bones.size(), 2u);
    EXPECT_EQ(one->bones[0].get(), first->transform()->Find("hips/chest"));
    EXPECT_EQ(one->artifactID, 2);
    ASSERT_EQ(one->clips.size(), 1u);
    EXPECT_NE(one->clips[0], two->clips[0]) << "each copy has pairs of its own";
    EXPECT_NE(one->clips[0]->particles[0], two->clips[0]->particles[0]);
    const auto& sound = *one->clips[0]->audios[0];
    EXPECT_EQ(sound.path, "sound/ui/hit");
    EXPECT_FLOAT_EQ(sound.volume, 0.5f);
    EXPECT_TRUE(sound.loop);
    // An unset delay would read as 0 here and fail the comparison with 0.1.
    EXPECT_FLOAT_EQ(sound.delaySecond.value_or(0), 0.1f);
    EXPECT_FLOAT_EQ(one->clips[0]->particles[0]->delayDuration, 0.5f);

    // Fills particleConfig by matching "fx_hit" with the node under this copy's own "clones",
    // which Find reaches although it is switched off. Passing the other copy's node would make the
    // two models share effects.
    one->LoadParticles(first->transform()->Find("clones")->gameObject());
    two->LoadParticles(second->transform()->Find("clones")->gameObject());
    ParticleController* hitOne = one->clips[0]->particles[0]->particleConfig.get();
    ParticleController* hitTwo = two->clips[0]->particles[0]->particleConfig.get();
    ASSERT_TRUE(hitOne && hitTwo);
    EXPECT_NE(hitOne, hitTwo);
    // The effect asks for bone 2 while the list has two entries, 0 and 1, so the match with the
    // chest at entry 0 is not a plain index.
    EXPECT_EQ(hitOne->bone.get(), first->transform()->Find("hips/chest")) << "attached by the model's bone list";
    EXPECT_EQ(hitOne->particles[0].get(), hitOne->gameObject()->GetComponent<engine::ParticleSystem>());
    EXPECT_EQ(one->displayParticles[0]->artifactID, 2);
}

TEST_F(EffectPlaybackTemplates, AnEffectCarriesItsPlaybackAndSoundFields) {
    const auto tmpl = Make(heroTemplate());
    ASSERT_TRUE(tmpl);
    // Copies a single node out of the template's tree, without the hero around it.
    GameObject* copy = engine::Instantiate(*tmpl->root()->transform()->Find("clones/fx_hit")->gameObject());
    auto* controller = copy->GetComponent<ParticleController>();
    ASSERT_NE(controller, nullptr);
    // Enum fields are written as numbers in the JSON: 2 reads as chest, and below 0 reads as
    // FollowBone and 1 as Battle.
    EXPECT_EQ(controller->attachBone, Bone::chest);
    EXPECT_EQ(controller->rotationEnum, RotationEnum::FollowBone);
    EXPECT_EQ(controller->displayMode, DisplayMode::Battle);
    // The pattern is "^die", so a match with "DIE_1" shows that case is ignored and that text may
    // follow.
    EXPECT_TRUE(controller->IsHideInAction("DIE_1"));
    EXPECT_FLOAT_EQ(controller->delayTime, 0.25f);
    EXPECT_EQ(controller->audioPath, "sound/ui/hit");
    EXPECT_FLOAT_EQ(controller->volume, 0.5f);
    EXPECT_FLOAT_EQ(controller->delaySecond.value_or(0), 0.1f);
    // Clips are shared assets: the copy points to the fixture's clip instead of a duplicate.
    EXPECT_EQ(controller->endAnimation, finale);
    ASSERT_EQ(controller->particles.size(), 1u);
    EXPECT_EQ(controller->particles[0].get(), copy->GetComponent<engine::ParticleSystem>());
    auto* finish = copy->GetComponent<LuaParticleEvent>();
    ASSERT_NE(finish, nullptr);
    EXPECT_FLOAT_EQ(finish->mTotalTime, 2);
    EXPECT_TRUE(finish->UnscaledTime);
}

TEST_F(EffectPlaybackTemplates, TheSmallComponentsCarryTheirFieldsAndReferences) {
    // "head" has a ParticleController and "glow" has none; the refused reference at the end of the
    // test depends on that difference.
    const json root = {
        {"name", "bolt"},
        {"components",
         {component("Rotation", {{"axis", 1}, {"speedRot", 20}}),
          component("PositionOffset", {{"offsetPos", {0, 1, 0}}}),
          component("ParticleProjectileFadeOut", {{"FadeOutTime", 0.5}, {"HideImmediate", {node("head"), node("glow")}}}),
          component("TrajectoryParticle", {{"effect", node("head")},
                                           {"target", node("glow")},
                                           {"particles", {{{"clipName", "cast"}, {"particle", node("head")}, {"moveSpeed", 0.5}}}}})}},
        {"children",
         {{{"name", "head"}, {"components", {component("ParticleController", json::object())}}}, {{"name", "glow"}}}}};
    std::string why;
    const auto tmpl = Make(root, &why);
    ASSERT_TRUE(tmpl) << why;
    GameObject* copy = engine::Instantiate(*tmpl->root());
    GameObject* head = copy->transform()->Find("head")->gameObject();
    EXPECT_EQ(copy->GetComponent<Rotation>()->axis, Rotation::RotationAxis::Y);
    EXPECT_FLOAT_EQ(copy->GetComponent<Rotation>()->speedRot, 20);
    EXPECT_EQ(copy->GetComponent<PositionOffset>()->offsetPos, (engine::Vector3{0, 1, 0}));
    auto* fade = copy->GetComponent<ParticleProjectileFadeOut>();
    ASSERT_EQ(fade->HideImmediate.size(), 2u);
    EXPECT_EQ(fade->HideImmediate[0].get(), head);
    auto* flight = copy->GetComponent<TrajectoryParticle>();
    EXPECT_EQ(flight->effect.get(), head);
    ASSERT_EQ(flight->particles.size(), 1u);
    // The same node reference to "head" gave a GameObject for effect and gives its
    // ParticleController here: the type of the field decides what is taken from the node.
    EXPECT_EQ(flight->particles[0]->particle.get(), head->GetComponent<ParticleController>());
    EXPECT_FLOAT_EQ(flight->particles[0]->moveSpeed, 0.5f);
    // The JSON leaves playState out, so this is the value an entry starts with.
    EXPECT_EQ(flight->particles[0]->playState, PlayState::STOP);

    // Changes a copy of the description in one place: component 3 is the TrajectoryParticle, and
    // its particle now names the node without a controller.
    json wrong = root;
    wrong["components"][3]["fields"]["particles"][0]["particle"] = node("glow");
    EXPECT_FALSE(Make(wrong, &why));
    // Looks for a part of the message, so text around it may change; the field and the object have
    // to be named.
    EXPECT_NE(why.find("'particle': object 'glow' has no ParticleController"), std::string::npos) << why;
}

}  // namespace

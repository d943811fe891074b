/*
 * Drives AnimParticleController through the shared model fixture and checks the effect on its
 * fields, on the scene and on the log. Clip tests start a clip, step the clock with Frames and
 * compare the order in which onAnimEnd reported the ends. Effect tests hang ParticleDelayPair
 * objects on the model, either with a ready controller or with a path that LoadParticles resolves,
 * then look at visibility, parent and playback. Bone and artifact lists are filled by hand before
 * a lookup, whereas the renderers are collected by the model itself and kept until one of them
 * turns out to be destroyed.
 */
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "tests/effects/model/ModelFixture.h"
#include "tests/support/EngineLogCapture.h"

namespace {

using ModelAnimation = modelfixture::ModelTest;

using engine::GameObject;
using engine::Transform;

// Keeps a history of clip ends, so that a test can compare the order of play with the queue fields
// mFadeList and mFadeIndex, which are empty and zero again by the time the queue has run out.
class ClipQueue : public modelfixture::ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        // The name is read from the state that is current at the moment of the callback. A clip
        // the player does not know leaves no state, hence "none" instead of a null dereference.
        model->onAnimEnd = [this] { ended.push_back(model->state ? model->state->name() : "none"); };
    }
    // Plays the queue out: each 0.25 s clip ends within a few frames.
    void PlayOut() { Frames(40, 0.125f); }
    std::vector<std::string> Names(std::initializer_list<const char*> names) { return {names.begin(), names.end()}; }

    std::vector<std::string> ended;
};

// "walk" starts at once and takes no slot; the queued names fill the list from the front and the
// rest stays as empty strings. The unknown "nope" leaves no gap, so "b" lands directly behind "a".
TEST_F(ClipQueue, PlaysQueuedClipsInOrderAsEachEndsThenEmpties) {
    model->PlayAnim("walk");
    model->CrossFadeQueued("a");
    model->CrossFadeQueued("nope");
    model->CrossFadeQueued("b");
    model->CrossFadeQueued("c");
    EXPECT_EQ(model->mFadeList, Names({"a", "b", "c", "", ""})) << "an unknown clip is ignored";
    PlayOut();
    EXPECT_EQ(ended, Names({"walk", "a", "b", "c"}));
    EXPECT_EQ(model->mFadeList, Names({"", "", "", "", ""}));
    // Slots and index go back to their starting values together, so a later CrossFadeQueued fills
    // from slot 0 again.
    EXPECT_EQ(model->mFadeIndex, 0);
    EXPECT_EQ(model->GetPlayState(), PlayState::STOP);
}

// Seven names do not fit the initial five slots, so the list grows to ten. The second round fills
// those ten completely, which leaves no empty string to mark the end: after the last clip the
// index points one past the list, and that position has to count as empty.
TEST_F(ClipQueue, GrowsPastFiveAndReadsTheSlotAfterTheLastAsEmpty) {
    model->PlayAnim("walk");
    for (const char* name : {"a", "b", "c", "d", "e", "f", "g"}) model->CrossFadeQueued(name);
    EXPECT_EQ(model->mFadeList.size(), 10u);
    PlayOut();
    EXPECT_EQ(ended, Names({"walk", "a", "b", "c", "d", "e", "f", "g"}));

    ended.clear();
    model->PlayAnim("walk");
    for (const char* name : {"a", "b", "c", "d", "e", "f", "g", "a", "b", "c"}) model->CrossFadeQueued(name);
    ASSERT_EQ(model->mFadeList.size(), 10u) << "exactly full";
    PlayOut();
    // "walk" plus ten queued clips make eleven ends. PlayOut lasts 40 × 0.125 = 5 s, which gives a
    // 0.25 s clip about three and a half frames, so a longer queue would need more frames.
    EXPECT_EQ(ended.size(), 11u);
    EXPECT_EQ(model->mFadeIndex, 0);
}

// An end is noticed in the frame update and not inside Stop or PlayAnim, which is why a frame has
// to pass before the callback is expected.
TEST_F(ClipQueue, AStoppedOrMissingClipEndsOnTheNextFrame) {
    model->PlayAnim("idle");
    Frames(3);
    EXPECT_TRUE(ended.empty()) << "a looping clip does not end";
    model->Stop();
    Frames(1);
    EXPECT_EQ(ended, Names({"idle"}));
    model->PlayAnim("nope");
    // The play state turns to PLAYING even though the player has no such clip; the next frame
    // finds nothing running and reports the end, so a caller waiting for onAnimEnd is not left
    // hanging.
    EXPECT_EQ(model->GetPlayState(), PlayState::PLAYING);
    Frames(1);
    EXPECT_EQ(ended, Names({"idle", "none"}));
}

// Two nodes differ in case alone, which separates the lookups: a number searches for the
// lower-case name, a Bone value for the name as spelled in the enum.
TEST_F(ModelAnimation, BonesAreFoundByNumberInLowerCaseByValueAsSpelledAndByName) {
    Transform* lower = GameObject::Create("heroroot", hero->transform())->transform();
    Transform* spelled = GameObject::Create("HeroRoot", hero->transform())->transform();
    Transform* chest = GameObject::Create("chest", hero->transform())->transform();
    // The leading null must be skipped by the search. "HeroRoot" stands before "heroroot", so a
    // lookup by number that ignored case would return the wrong node.
    model->bones = {nullptr, spelled, lower, chest};
    EXPECT_EQ(model->GetBoneTransform(12), lower);
    EXPECT_EQ(model->GetBoneTransform(Bone::HeroRoot), spelled);
    EXPECT_EQ(model->GetBoneTransform(2), chest);
    EXPECT_EQ(model->GetBoneTransform("chest"), chest);
    // Numbers below, just beyond and far beyond the known bones give null, as does a Bone value
    // cast from an unknown number.
    for (int outside : {-1, 15, 1000}) EXPECT_EQ(model->GetBoneTransform(outside), nullptr) << outside;
    EXPECT_EQ(model->GetBoneTransform(static_cast<Bone>(40)), nullptr);

    auto* artifact = GameObject::Create("sword")->AddComponent<AnimParticleController>();
    Transform* tip = GameObject::Create("tip", artifact->transform())->transform();
    artifact->bones = {tip};
    // The sword is not a child of hero; this list is the link between them. Its null entry has to
    // be passed over before the sword is reached.
    model->artifacts = {nullptr, artifact};
    EXPECT_EQ(model->GetArtifactBoneTransform("tip"), tip);
    // "chest" is in the model's own list, yet the artifact lookup searches the bones of the
    // artifacts and does not fall back to the model.
    EXPECT_EQ(model->GetArtifactBoneTransform("chest"), nullptr);
}

// The sword has its own player with its own "attack", 1 s long against 2 s on the hero, so the
// clip is matched by name and the artifact keeps a separate play state.
TEST_F(ModelAnimation, ArtifactsPlayTheClipOfTheirModel) {
    auto* artifact = GameObject::Create("sword")->AddComponent<AnimParticleController>();
    auto* swordClips = artifact->gameObject()->AddComponent<engine::Animation>();
    swordClips->AddClip(std::make_shared<engine::AnimationClip>("attack", 1.0f), "attack");
    artifact->anime = swordClips;
    model->artifacts = {nullptr, artifact};
    model->PlayArtifactAnim("attack");
    EXPECT_TRUE(swordClips->IsPlaying("attack"));
    EXPECT_EQ(artifact->GetPlayState(), PlayState::PLAYING);
}

using Modes = std::tuple<DisplayMode, DisplayMode>;

// Builds names such as "ModelDisplayEffectBoth", which must be unique within the suite. The enum
// value indexes the table directly, so the strings have to stay in the order of DisplayMode,
// starting at zero, and a new mode needs an entry here.
std::string ModesName(const ::testing::TestParamInfo<Modes>& info) {
    static const char* const kNames[] = {"Display", "Battle", "Both", "None"};
    return std::string("Model") + kNames[static_cast<int>(std::get<0>(info.param))] + "Effect" +
           kNames[static_cast<int>(std::get<1>(info.param))];
}

class DisplayModes : public modelfixture::ModelTest, public ::testing::WithParamInterface<Modes> {};

// Display shows Display and Both, Battle shows Battle and Both, Both only Both, None only None.
TEST_P(DisplayModes, ShowAnEffectByTheModelsModeAndItsOwn) {
    const auto [mode, own] = GetParam();
    Effect fx = MakeEffect("aura");
    fx.controller->displayMode = own;
    auto pair = std::make_shared<ParticleDelayPair>();
    pair->particleConfig = fx.controller;
    model->displayParticles = {pair};
    model->UpdateDisplayParticle(mode);
    // Both on the effect widens where it shows, but Both on the model does not: model Battle with
    // effect Both is shown, model Both with effect Battle is hidden. The None test keeps an effect
    // of mode Both away from a model of mode None. Six of the sixteen pairs end up shown.
    const bool shown = mode == own || (mode != DisplayMode::None && own == DisplayMode::Both);
    EXPECT_EQ(fx.root->activeSelf(), shown);
    EXPECT_EQ(model->mMode, mode);
}

INSTANTIATE_TEST_SUITE_P(
    ModelAnimation, DisplayModes,
    ::testing::Combine(::testing::Values(DisplayMode::Display, DisplayMode::Battle, DisplayMode::Both, DisplayMode::None),
                       ::testing::Values(DisplayMode::Display, DisplayMode::Battle, DisplayMode::Both, DisplayMode::None)),
    &ModesName);

// The modes of model and effect agree throughout, so whatever hides the effect here is the clip
// pattern or the artifact number.
TEST_F(ModelAnimation, TheCurrentClipAndTheArtifactHideADisplayEffectWhateverItsMode) {
    Effect fx = MakeEffect("aura");
    fx.controller->displayMode = DisplayMode::Battle;
    fx.controller->hideInAction = "^ATT";
    auto pair = std::make_shared<ParticleDelayPair>();
    pair->particleConfig = fx.controller;
    model->displayParticles = {pair};
    model->UpdateDisplayParticle(DisplayMode::Battle);
    EXPECT_TRUE(fx.root->activeSelf()) << "no current clip pair yet";
    // The pattern is compared with the current clip pair, so "attack" needs a pair in the model
    // and a Restart to become current. "^ATT" then matches it because case is ignored.
    Recording("attack", 0);
    model->Restart("attack", false);
    // Sets the effect going first; without this the check that hiding also stops it would pass on
    // an effect that had not been playing.
    fx.controller->Restart();
    model->UpdateDisplayParticle(DisplayMode::Battle);
    EXPECT_FALSE(fx.root->activeSelf());
    EXPECT_FALSE(fx.sparks->isPlaying()) << "a hidden effect is stopped";

    // An empty pattern hides nothing, which leaves the artifact number as the deciding condition:
    // pair 2 against model 1 hides the effect, 2 against 2 shows it again.
    fx.controller->hideInAction.clear();
    pair->artifactID = 2;
    model->artifactID = 1;
    model->UpdateDisplayParticle(DisplayMode::Battle);
    EXPECT_FALSE(fx.root->activeSelf());
    model->artifactID = 2;
    model->UpdateDisplayParticle(DisplayMode::Battle);
    EXPECT_TRUE(fx.root->activeSelf());
}

// The model's template clone node holds the effect nodes by name.
class LoadedEffects : public modelfixture::ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        cloneNode = GameObject::Create("clones");
        for (const char* name : {"fx_hit", "fx_aura"}) {
            Effect fx = MakeEffect(name, cloneNode->transform());
            // Copies of these nodes would start by themselves, so a skill copy found stopped was
            // stopped by the loading and a display copy found playing was left alone.
            fx.sparks->main.playOnAwake = true;
            fx.root->AddComponent<LuaParticleEvent>();
            fx.controller->attachBone = Bone::chest;
        }
        chest = GameObject::Create("chest", hero->transform())->transform();
        holder = GameObject::Create("effects");
    }
    std::shared_ptr<ParticleDelayPair> Pair(const std::string& path, int artifact = 0) {
        auto pair = std::make_shared<ParticleDelayPair>();
        pair->clipParticlePath = path;
        pair->artifactID = artifact;
        return pair;
    }

    GameObject* cloneNode = nullptr;
    GameObject* holder = nullptr;
    Transform* chest = nullptr;
};

TEST_F(LoadedEffects, CopiesTheNamedNodesStoppedAndAttachedAndLogsWhatIsMissing) {
    auto attack = std::make_shared<ClipParticlePair>("attack");
    // One pair for each outcome: found, empty path, unknown name, and a pair for artifact 5. The
    // last has no node either, yet it is missing from the expected log because pairs of another
    // artifact are passed over before the name is looked up.
    attack->particles = {Pair("fx_hit"), Pair(""), Pair("fx_missing"), Pair("fx_other", 5)};
    model->clips = {attack};
    model->displayParticles = {Pair("fx_aura"), Pair("fx_gone"), Pair("")};
    testsupport::EngineLogCapture log;
    model->LoadParticles(cloneNode, holder);

    ParticleController* hit = attack->particles[0]->particleConfig.get();
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->transform()->parent(), holder->transform());
    EXPECT_EQ(hit->name(), "fx_hit");
    // The controller belongs to a copy; the template under the clone node stays untouched, though
    // the copy carries the same name.
    EXPECT_NE(hit, cloneNode->transform()->Find("fx_hit")->gameObject()->GetComponent<ParticleController>());
    EXPECT_FALSE(hit->particles[0]->isPlaying()) << "skill effects wait stopped";
    EXPECT_EQ(hit->bone.get(), chest);
    ParticleController* aura = model->displayParticles[0]->particleConfig.get();
    ASSERT_NE(aura, nullptr);
    EXPECT_TRUE(aura->particles[0]->isPlaying()) << "display effects are not stopped";
    EXPECT_FALSE(aura->gameObject()->GetComponent<LuaParticleEvent>()->enabled());
    // Skill copies are listed in particleObjs for later clean-up, while the display copy is not.
    // The destruction of the model further down depends on this difference.
    ASSERT_EQ(model->particleObjs.size(), 1u);
    EXPECT_EQ(model->particleObjs[0].get(), hit->gameObject());

    std::vector<std::string> lines;
    for (const auto& message : log.messages()) lines.push_back(message.condition);
    // An empty path is reported for a skill pair but not for a display pair, so three lines come
    // from the four faulty entries.
    EXPECT_EQ(lines, (std::vector<std::string>{"particle.clipParticlePath error:hero",
                                               "load particle.clipParticlePath error(skill):hero fx_missing",
                                               "load particle.clipParticlePath error(display):hero fx_gone"}));

    // Ref turns false once its object is gone, where the raw pointers above would dangle. Both
    // copies sit under the holder, so it is not the hierarchy that takes the skill copy down with
    // hero.
    const engine::Ref<ParticleController> hitHandle(hit);
    const engine::Ref<ParticleController> auraHandle(aura);
    engine::Object::Destroy(hero);
    Frames(1);
    EXPECT_FALSE(hitHandle);
    EXPECT_TRUE(auraHandle) << "display copies stay with their holder";
}

TEST_F(LoadedEffects, GoUnderTheModelWithoutAHolderAndNothingHappensWithoutACloneNode) {
    auto attack = std::make_shared<ClipParticlePair>("attack");
    attack->particles = {Pair("fx_hit")};
    model->clips = {attack};
    // The null clone node leaves the pair unfilled, so the same pair can still be loaded by the
    // next call. That call omits the holder, and the copy goes under the model.
    model->LoadParticles(nullptr);
    EXPECT_FALSE(attack->particles[0]->particleConfig);
    model->LoadParticles(cloneNode);
    ASSERT_TRUE(attack->particles[0]->particleConfig);
    EXPECT_EQ(attack->particles[0]->particleConfig->transform()->parent(), hero->transform());
}

TEST_F(ModelAnimation, MaterialValuesGoThroughTheBlocksOfTheActiveSkinnedRenderers) {
    auto shared = std::make_shared<engine::Material>("skin", nullptr);
    auto* body = GameObject::Create("body", hero->transform())->AddComponent<engine::SkinnedMeshRenderer>();
    auto* cape = GameObject::Create("cape", hero->transform())->AddComponent<engine::SkinnedMeshRenderer>();
    auto* hidden = GameObject::Create("hidden", hero->transform());
    hidden->AddComponent<engine::SkinnedMeshRenderer>();
    // Switched off before the collection, so this renderer is left out and two of the three are
    // counted.
    hidden->SetActive(false);
    for (auto* renderer : {body, cape}) {
        renderer->sharedMaterial = shared;
        renderer->receiveShadows = false;
        renderer->shadowCastingMode = engine::ShadowCastingMode::Off;
    }
    model->SetMaterialFloat("_Glow", 1);
    EXPECT_FALSE(body->HasPropertyBlock()) << "nothing collected yet";
    // Collects the renderers and also turns shadows back on, both receiving and casting, which the
    // loop above had switched off. A value set earlier is not remembered and applied now.
    model->SetMaterialPropertyBlocks();
    ASSERT_EQ(model->mMeshRenderers->size(), 2u);
    EXPECT_TRUE(body->receiveShadows);
    EXPECT_EQ(cape->shadowCastingMode, engine::ShadowCastingMode::On);

    model->SetMaterialFloat("_Glow", 0.5f);
    model->SetMaterialVector4("_Wind", {1, 2, 3, 4});
    model->SetMaterialColor("_Rim", engine::Color{1, 0, 0, 1});
    // No colour still writes an entry, the clear colour, so that an earlier tint would be
    // overwritten and not kept.
    model->SetMaterialColor("_Tint", std::nullopt);
    model->SetMaterialInt("_Stencil", 3);
    for (auto* renderer : {body, cape}) {
        const auto& block = renderer->propertyBlock();
        EXPECT_FLOAT_EQ(block.GetFloat("_Glow"), 0.5f);
        EXPECT_EQ(block.GetVector("_Wind"), (engine::Vector4{1, 2, 3, 4}));
        EXPECT_EQ(block.GetColor("_Rim"), (engine::Color{1, 0, 0, 1}));
        EXPECT_TRUE(block.HasColor("_Tint"));
        EXPECT_EQ(block.GetColor("_Tint"), engine::Color::clear());
        // Integers take another way than the other values: they are stored as floats in a material
        // of the renderer's own. The shared material must stay without the entry, or other users
        // of it would change too.
        ASSERT_NE(renderer->material(), shared);
        EXPECT_FLOAT_EQ(renderer->material()->floats.at("_Stencil"), 3);
    }
    EXPECT_EQ(shared->floats.count("_Stencil"), 0u);

    // Body is handled before the destroyed cape, so it receives 0.25 before the collection is
    // dropped. Values set after that reach nobody until SetMaterialPropertyBlocks collects again.
    engine::Object::Destroy(cape->gameObject());
    model->SetMaterialFloat("_Glow", 0.25f);
    EXPECT_FALSE(model->mMeshRenderers.has_value()) << "a destroyed renderer drops the collection";
    EXPECT_FLOAT_EQ(body->propertyBlock().GetFloat("_Glow"), 0.25f) << "the renderers before it got the value";
    model->SetMaterialPropertyBlocks();
    EXPECT_EQ(model->mMeshRenderers->size(), 1u);
}

}  // namespace

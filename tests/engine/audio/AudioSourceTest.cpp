/*
 * Steps audio sources through world frames and checks position, playing state and the limits on
 * their settings, without listening to any sound. The position is computed from frame time, pitch
 * and clip length, so the tests compare numbers after a known count of frames. Further tests cover
 * a clip's payload, which holds just its length, and the whole way from a bundle file through a
 * template to an instantiated source.
 */
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioComponents.h"
#include "engine/audio/AudioSource.h"
#include "engine/bundle/AssetBundle.h"
#include "engine/bundle/BundleWriter.h"
#include "engine/scene/GameObject.h"
#include "engine/templates/GameObjectTemplate.h"
#include "engine/templates/Instantiate.h"
#include "tests/support/TempDir.h"
#include "tests/support/WorldTest.h"

namespace {

using engine::AudioClip;
using engine::AudioSource;
using nlohmann::json;

class AudioSourceTest : public testsupport::WorldTest {
protected:
    // Makes a stopped source on a new game object. The clip is owned by the source from here on,
    // and callers start playback themselves so that they can choose Play or PlayDelayed.
    AudioSource* NewSource(float length, bool loop = false, float pitch = 1) {
        AudioSource* source = engine::GameObject::Create("Speaker")->AddComponent<AudioSource>();
        source->setClip(std::make_shared<AudioClip>("clip", length));
        source->setLoop(loop);
        source->setPitch(pitch);
        return source;
    }
};

// Play, then frames of 0.02 s: where the source is and whether it still plays.
struct PlaybackCase {
    std::string name;
    float length;
    bool loop;
    float pitch;
    // Scale of the world's time, which the source is expected to ignore.
    float timeScale;
    int frames;
    bool playing;
    // Position expected after the last frame, in seconds of the clip.
    float time;
};

// GoogleTest finds this overload by the type of its argument and prints the case by name instead
// of dumping its bytes.
void PrintTo(const PlaybackCase& c, std::ostream* out) { *out << c.name; }

class Playback : public AudioSourceTest, public ::testing::WithParamInterface<PlaybackCase> {};

TEST_P(Playback, ThePositionFollowsRealTimeAndPitchAndEndsAtTheLength) {
    const PlaybackCase& c = GetParam();
    // Set before the source starts, so that the first frame already runs at this scale.
    world.time().timeScale = c.timeScale;
    AudioSource* source = NewSource(c.length, c.loop, c.pitch);
    source->Play();
    Frames(c.frames);
    EXPECT_EQ(source->isPlaying(), c.playing);
    EXPECT_NEAR(source->time(), c.time, 1e-4);
}

// Ten frames are 0.2 s, which pitch 2 turns into 0.4. Six frames are 0.12 s: on a clip of 0.1 s a
// plain source stops and rewinds to 0, while a looping one carries the rest over to 0.02. A time
// scale of 0 still gives 0.2, and a negative pitch keeps the source playing at 0 without moving
// backwards.
INSTANTIATE_TEST_SUITE_P(
    Clips, Playback,
    ::testing::Values(PlaybackCase{"Midway", 1, false, 1, 1, 10, true, 0.2f},
                      PlaybackCase{"PitchScalesTheAdvance", 1, false, 2, 1, 10, true, 0.4f},
                      PlaybackCase{"TimeScaleDoesNotReachTheSource", 1, false, 1, 0, 10, true, 0.2f},
                      PlaybackCase{"EndsAtItsLength", 0.1f, false, 1, 1, 6, false, 0},
                      PlaybackCase{"LoopingWrapsAround", 0.1f, true, 1, 1, 6, true, 0.02f},
                      PlaybackCase{"NegativePitchHoldsStill", 1, false, -1, 1, 10, true, 0}),
    [](const ::testing::TestParamInfo<PlaybackCase>& info) { return info.param.name; });

TEST_F(AudioSourceTest, PauseKeepsThePositionAndUnPauseGoesOnFromThere) {
    AudioSource* source = NewSource(1);
    source->Play();
    Frames(5);
    source->Pause();
    EXPECT_FALSE(source->isPlaying());
    // These five frames pass while paused and must not count: 0.1 s from before and 0.1 s after
    // the pause make the 0.2 s checked below.
    Frames(5);
    EXPECT_NEAR(source->time(), 0.1f, 1e-5);
    source->UnPause();
    Frames(5);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.2f, 1e-5);
    source->Play();
    EXPECT_FLOAT_EQ(source->time(), 0) << "Play starts over";
}

TEST_F(AudioSourceTest, ADelayedStartCountsAsPlayingAndMovesOnceTheDelayPassed) {
    AudioSource* source = NewSource(1);
    source->PlayDelayed(0.05f);
    EXPECT_TRUE(source->isPlaying());
    // Two frames are 0.04 s, still inside the delay of 0.05 s. After four frames 0.08 s have
    // passed, and 0.08 - 0.05 = 0.03 s belong to the clip: the part of the third frame left after
    // the delay is played, not dropped.
    Frames(2);
    EXPECT_FLOAT_EQ(source->time(), 0);
    Frames(2);
    EXPECT_NEAR(source->time(), 0.03f, 1e-5);
}

TEST_F(AudioSourceTest, StopsWhenItsClipChangesOrItIsSwitchedOff) {
    AudioSource* source = NewSource(1);
    source->Play();
    Frames(2);
    // Setting the clip that is already there must not interrupt it; a different clip stops the
    // source and rewinds it.
    source->setClip(source->clip());
    EXPECT_TRUE(source->isPlaying()) << "the same clip changes nothing";
    source->setClip(std::make_shared<AudioClip>("other", 1));
    EXPECT_FALSE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->time(), 0);

    source->Play();
    source->setEnabled(false);
    EXPECT_FALSE(source->isPlaying());
    // Play on a disabled source is ignored and not remembered, so the source needs a new Play once
    // it is enabled again.
    source->Play();
    EXPECT_FALSE(source->isPlaying()) << "a switched-off source does not start";
    source->setEnabled(true);
    source->Play();
    // Switching off the game object stops the source just as disabling the component does.
    source->gameObject()->SetActive(false);
    EXPECT_FALSE(source->isPlaying());

    source->gameObject()->SetActive(true);
    source->setClip(nullptr);
    source->Play();
    EXPECT_FALSE(source->isPlaying()) << "nothing to play";
}

// Volume is held between 0 and 1, the spatial blend goes no higher than 1, and a position past the
// end becomes the clip's length, here 2.
TEST_F(AudioSourceTest, ValuesAreKeptInTheirRanges) {
    AudioSource* source = NewSource(2);
    source->setVolume(1.5f);
    EXPECT_FLOAT_EQ(source->volume(), 1);
    source->setVolume(-1);
    EXPECT_FLOAT_EQ(source->volume(), 0);
    source->setSpatialBlend(3);
    EXPECT_FLOAT_EQ(source->spatialBlend(), 1);
    source->setTime(5);
    EXPECT_FLOAT_EQ(source->time(), 2);
}

// A clip's payload is its length; anything else is refused with a reason.
TEST(AudioClipPayload, DecodesALengthAndRefusesEverythingElse) {
    const auto payload = AudioClip::EncodePayload(0.25);
    std::string why;
    const auto clip = std::dynamic_pointer_cast<AudioClip>(AudioClip::Decode("click", payload, &why));
    ASSERT_NE(clip, nullptr) << why;
    EXPECT_FLOAT_EQ(clip->length(), 0.25f);
    EXPECT_EQ(clip->name(), "click");
    EXPECT_EQ(&clip->type(), &engine::AssetType::AudioClip);
    // In turn: no text at all, an array, a length given as a string, a zero length, a negative
    // length, and an object without a length. Each must give null and a reason that says which
    // kind of payload was refused.
    for (const char* text : {"", "[1]", R"({"length": "1"})", R"({"length": 0})", R"({"length": -2})", R"({"size": 1})"}) {
        const std::string bytes(text);
        why.clear();
        EXPECT_EQ(AudioClip::Decode("bad", std::vector<std::uint8_t>(bytes.begin(), bytes.end()), &why), nullptr) << text;
        EXPECT_NE(why.find("audio clip payload"), std::string::npos) << text;
    }
    // The encoder keeps the same rule as the decoder, so a clip without a positive length cannot
    // be written in the first place.
    EXPECT_THROW(AudioClip::EncodePayload(0), std::invalid_argument);
    EXPECT_THROW(AudioClip::EncodePayload(-1), std::invalid_argument);
}

// A slot template as the game ships it: a source with its clip and settings, in one bundle.
TEST_F(AudioSourceTest, ABundledTemplateCarriesASourceWhoseCopiesKeepItsSettings) {
    // The template names its component by the string "AudioSource", so that type has to be
    // registered before the template is decoded.
    engine::RegisterAudioComponents();
    const json fields = {{"clip", {{"asset", "click"}, {"kind", "AudioClip"}}}, {"loop", true}, {"volume", 0.5},
                         {"pitch", 1.25}, {"spatialBlend", 0.75}, {"enabled", false}};
    const std::string prefab = json{{"name", "sfx"}, {"components", {{{"type", "AudioSource"}, {"fields", fields}}}}}.dump();
    testsupport::TempDir dir;
    const std::string path = (dir.path() / "sfx.bytes").string();
    // Clip and template go into the same bundle, because the template refers to the clip only by
    // name and kind and the bundle has to resolve it.
    engine::BundleWriter()
        .AddAudioClip("click", 0.4)
        .AddRaw("sfx", engine::AssetType::GameObject, std::vector<std::uint8_t>(prefab.begin(), prefab.end()))
        .WriteTo(path);
    const auto bundle = engine::AssetBundle::LoadFromFile(path);
    ASSERT_NE(bundle, nullptr);
    const auto asset = std::dynamic_pointer_cast<engine::GameObjectTemplate>(bundle->LoadAsset("sfx", engine::AssetType::GameObject));
    ASSERT_NE(asset, nullptr);
    // Settings are read from a copy and not from the template, so this covers decoding and copying
    // in one go.
    engine::GameObject* copy = engine::Instantiate(*asset->root());
    ASSERT_NE(copy, nullptr);
    const AudioSource* source = copy->GetComponent<AudioSource>();
    ASSERT_NE(source, nullptr);
    ASSERT_NE(source->clip(), nullptr);
    EXPECT_EQ(source->clip()->name(), "click");
    EXPECT_FLOAT_EQ(source->clip()->length(), 0.4f);
    EXPECT_TRUE(source->loop());
    EXPECT_FLOAT_EQ(source->volume(), 0.5f);
    EXPECT_FLOAT_EQ(source->pitch(), 1.25f);
    EXPECT_FLOAT_EQ(source->spatialBlend(), 0.75f);
    // Even the disabled state has to survive the copying.
    EXPECT_FALSE(source->enabled());
}

}  // namespace

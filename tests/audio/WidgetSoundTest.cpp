/*
 * Connects the widget kit to the sound pool and checks that a component's Play ends up as an
 * ordinary pooled sound. SetPlayer is static and outlives a single test, so the fixture sets the
 * player once the audio fixture is up and clears it before that is torn down.
 */
#include "engine/widgets/PlaySound.h"
#include "engine/widgets/WidgetSound.h"
#include "tests/support/AudioFixture.h"

namespace {

using audiofixture::AudioTest;

// The widget kit's play-sound call as the client wires it: a slot of the pool plays the clip once.
class WidgetSounds : public AudioTest {
protected:
    void SetUp() override {
        AudioTest::SetUp();
        engine::WidgetSound::SetPlayer(&AudioManager::PlayWidgetSound);
    }
    void TearDown() override {
        engine::WidgetSound::SetPlayer(nullptr);
        AudioTest::TearDown();
    }
};

TEST_F(WidgetSounds, APlaySoundComponentPlaysItsClipFromThePool) {
    auto* sound = engine::GameObject::Create("btn")->AddComponent<engine::PlaySound>();
    sound->audioClip = OwnClip("BtnClick", 0.2f);
    sound->volume = 0.5f;
    sound->pitch = 1.25f;
    sound->Play();
    const auto info = manager().sfxSource(0);
    EXPECT_TRUE(manager().slotInUse(0));
    ASSERT_NE(info->Au->clip(), nullptr);
    EXPECT_EQ(info->Au->clip()->name(), "BtnClick");
    EXPECT_FALSE(info->Au->loop());
    EXPECT_FLOAT_EQ(info->Au->volume(), 0.5f);
    EXPECT_FLOAT_EQ(info->Au->pitch(), 1.25f);
    EXPECT_EQ(manager().poolIndex(), 1);
}

TEST_F(WidgetSounds, AnAssetThatIsNoClipOrSoundOffTakesNoSlot) {
    const std::shared_ptr<engine::Asset> text = std::make_shared<engine::TextAsset>("BtnClick", std::vector<std::uint8_t>{});
    // Play answers true both for an asset that is no clip and with sound off, so the result does
    // not tell whether anything is heard; the slots and the index do.
    EXPECT_TRUE(engine::WidgetSound::Play(text, 1, 1));
    manager().StoreSoundOn(false);
    EXPECT_TRUE(engine::WidgetSound::Play(OwnClip("click"), 1, 1));
    for (int i = 0; i < AudioManager::kSlotCount; ++i) EXPECT_FALSE(manager().slotInUse(i)) << "slot " << i;
    EXPECT_EQ(manager().poolIndex(), 0);
}

}  // namespace

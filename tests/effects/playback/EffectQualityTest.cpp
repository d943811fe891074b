/*
 * Checks that a quality name switches the tiers of an effect on or off. SetQuality handles the
 * direct children named "low", "high" and "full" together with the nodes in the lists of the same
 * names, and refills the particle and animation lists along the way.
 */
#include <ostream>
#include <string>

#include "tests/effects/PlaybackFixture.h"

namespace {

using engine::GameObject;

// The flags state which tiers are shown; the quality string serves as the test name as well. An
// unknown quality such as "ultra" shows no tier.
struct TierCase {
    const char* quality;
    bool low;
    bool high;
    bool full;
};

std::ostream& operator<<(std::ostream& os, const TierCase& c) { return os << c.quality; }

// Tier nodes by name under the root, and nodes listed per tier elsewhere in the effect.
class QualityTiers : public effectfixture::EffectTest, public ::testing::WithParamInterface<TierCase> {};

TEST_P(QualityTiers, ShowTheTiersAtOrBelowTheQuality) {
    const TierCase& p = GetParam();
    Effect fx = MakeEffect();
    engine::Transform* root = fx.root->transform();
    GameObject* lowTier = GameObject::Create("low", root);
    GameObject* highTier = GameObject::Create("high", root);
    GameObject* fullTier = GameObject::Create("full", root);
    GameObject* listed = GameObject::Create("listed", root);
    GameObject* lowNode = GameObject::Create("a", listed->transform());
    GameObject* highNode = GameObject::Create("b", listed->transform());
    GameObject* fullNode = GameObject::Create("c", listed->transform());
    // Puts a system below a tier that is switched off for three of the four qualities, so the
    // count after the refill shows whether inactive nodes are searched.
    System(*fullTier, 1);
    ParticleController& c = *fx.controller;
    c.low = {lowNode->transform()};
    c.high = {highNode->transform()};
    c.full = {fullNode->transform()};
    // Emptied so that the count further down comes from SetQuality alone.
    c.particles.clear();

    c.SetQuality(p.quality);
    EXPECT_EQ(lowTier->activeSelf(), p.low);
    EXPECT_EQ(highTier->activeSelf(), p.high);
    EXPECT_EQ(fullTier->activeSelf(), p.full);
    EXPECT_EQ(lowNode->activeSelf(), p.low);
    EXPECT_EQ(highNode->activeSelf(), p.high);
    EXPECT_EQ(fullNode->activeSelf(), p.full);
    EXPECT_EQ(c.particles.size(), 3u) << "refilled from every system, switched off or not";
    EXPECT_EQ(c.animations.size(), 1u);
    EXPECT_EQ(c.tLow.get(), lowTier->transform());

    // After "ultra" the tier nodes are inactive, so they must still be reachable, for example
    // through the stored tLow, to be switched on again.
    c.SetQuality("full");
    EXPECT_TRUE(fullTier->activeSelf()) << "a later tier change still reaches the tier nodes";
    EXPECT_TRUE(lowTier->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(EffectPlayback, QualityTiers,
                         ::testing::Values(TierCase{"full", true, true, true}, TierCase{"high", true, true, false},
                                           TierCase{"low", true, false, false}, TierCase{"ultra", false, false, false}),
                         [](const auto& info) { return std::string(info.param.quality); });

}  // namespace

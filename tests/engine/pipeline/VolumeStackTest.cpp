/*
 * Checks how a volume stack folds authored Vignette settings into one result. The fixture keeps
 * the type registered for the length of a test, and AddVolume gives each new scene object a
 * profile of its own. Tests write overrides through the returned pointer, then call Update with a
 * layer mask and read the blended component back from the stack.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/pipeline/Vignette.h"
#include "engine/pipeline/Volume.h"
#include "engine/pipeline/VolumeStack.h"
#include "engine/scene/GameObject.h"
#include "tests/support/WorldTest.h"

namespace {

using engine::Vignette;

class VolumeStackTest : public testsupport::WorldTest {
protected:
    VolumeStackTest() { engine::VolumeStack::RegisterType<Vignette>(); }
    ~VolumeStackTest() override { engine::VolumeStack::UnregisterType<Vignette>(); }

    Vignette* AddVolume(float priority, float weight, int layer = 0) {
        engine::GameObject* object = engine::GameObject::Create("volume");
        object->setLayer(layer);
        auto* volume = object->AddComponent<engine::Volume>();
        volume->priority = priority;
        volume->weight = weight;
        volume->profile = std::make_shared<engine::VolumeProfile>();
        return volume->profile->Add<Vignette>();
    }

    engine::VolumeStack stack;
};

TEST_F(VolumeStackTest, OnlyOverriddenParametersBlendByWeightInPriorityOrder) {
    Vignette* low = AddVolume(0, 1);
    low->intensity.Override(0.4f);
    low->smoothness.setValue(0.9f);  // authored but not overridden: ignored
    Vignette* high = AddVolume(5, 0.5f);
    high->intensity.Override(1.0f);
    // Intensity starts at 0. The volume at priority 0 has weight 1 and brings it to 0.4, then the
    // one at priority 5 moves it half of the remaining way to 1: 0.4 + (1.0 - 0.4) * 0.5 = 0.7.
    // Smoothness stays at its default of 0.2.
    stack.Update(-1);
    const Vignette* blended = stack.GetComponent<Vignette>();
    ASSERT_NE(blended, nullptr);
    EXPECT_FLOAT_EQ(blended->intensity.value(), 0.7f);
    EXPECT_FLOAT_EQ(blended->smoothness.value(), 0.2f);
    EXPECT_TRUE(blended->IsActive());
}

TEST_F(VolumeStackTest, EachUpdateStartsFromTheDefaultsAndSkipsVolumesOutsideTheMask) {
    Vignette* authored = AddVolume(0, 1, 3);
    authored->intensity.Override(0.5f);
    stack.Update(-1);
    EXPECT_FLOAT_EQ(stack.GetComponent<Vignette>()->intensity.value(), 0.5f);
    // The mask has every bit set except bit 3, the layer of the only volume, so nothing
    // contributes and the 0.5 of the previous update must not linger.
    stack.Update(~(1 << 3));
    EXPECT_FLOAT_EQ(stack.GetComponent<Vignette>()->intensity.value(), 0);
    EXPECT_FALSE(stack.GetComponent<Vignette>()->IsActive());
}

TEST_F(VolumeStackTest, ValuesAreClampedAndAnUnregisteredKindIsAbsent) {
    Vignette* authored = AddVolume(0, 1);
    authored->intensity.Override(7);
    stack.Update(-1);
    EXPECT_FLOAT_EQ(stack.GetComponent<Vignette>()->intensity.value(), 1);
    engine::VolumeStack::UnregisterType<Vignette>();
    stack.Update(-1);
    EXPECT_EQ(stack.GetComponent<Vignette>(), nullptr);
    // The fixture's destructor unregisters the type once more, so the registration is put back for
    // it.
    engine::VolumeStack::RegisterType<Vignette>();
}

}  // namespace

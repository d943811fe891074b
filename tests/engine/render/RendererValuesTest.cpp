/*
 * Checks the values a renderer carries beside its shared material: property blocks, a material
 * copy of its own, shadow settings and trail points. A block is a detached set of named values,
 * read from a renderer, changed, and then written back to take effect. The renderer tests create
 * their objects in the fixture's world, while the block test needs no world at all.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/templates/Instantiate.h"
#include "tests/support/WorldTest.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::MaterialPropertyBlock;
using engine::Vector4;

TEST(MaterialPropertyBlocks, HoldValuesByNameAndReadZeroForOthers) {
    MaterialPropertyBlock block;
    EXPECT_TRUE(block.isEmpty());
    block.SetFloat("_Timescale", 2);
    block.SetFloat("_Timescale", 0.5f);
    block.SetInt("_Stencil", 3);
    block.SetColor("_Color", {1, 0, 0, 0.5f});
    block.SetVector("_Offset", {1, 2, 3, 4});
    EXPECT_FLOAT_EQ(block.GetFloat("_Timescale"), 0.5f);
    EXPECT_EQ(block.GetInt("_Stencil"), 3);
    EXPECT_EQ(block.GetColor("_Color"), (Color{1, 0, 0, 0.5f}));
    EXPECT_EQ(block.GetVector("_Offset"), (Vector4{1, 2, 3, 4}));
    EXPECT_FLOAT_EQ(block.GetFloat("_Missing"), 0);
    EXPECT_EQ(block.GetColor("_Missing"), Color::clear());
    // Values are kept by kind as well as by name: _Timescale was set as a float, so asking for a
    // color of that name finds nothing.
    EXPECT_FALSE(block.HasColor("_Timescale"));
    block.Clear();
    EXPECT_TRUE(block.isEmpty());
}

using RendererValues = testsupport::WorldTest;

TEST_F(RendererValues, BlocksAreReadChangedAndWrittenBackWithoutTouchingTheMaterial) {
    auto shared = std::make_shared<engine::Material>("hero", nullptr);
    shared->floats["_Cutoff"] = 0.5f;
    auto* renderer = GameObject::Create("body")->AddComponent<engine::SkinnedMeshRenderer>();
    renderer->sharedMaterial = shared;
    MaterialPropertyBlock block;
    renderer->GetPropertyBlock(block);
    block.SetFloat("_Timescale", 2);
    EXPECT_FALSE(renderer->HasPropertyBlock()) << "nothing changes until the block is written back";
    renderer->SetPropertyBlock(block);
    EXPECT_FLOAT_EQ(renderer->propertyBlock().GetFloat("_Timescale"), 2);
    // The lookup uses count because indexing the map would insert the very key that has to be
    // absent.
    EXPECT_EQ(shared->floats.count("_Timescale"), 0u);

    // The first call makes a copy for this renderer and later calls return the same pointer.
    // Writing 1 to the copy therefore leaves the 0.5 in the shared material, which other renderers
    // may be using.
    engine::Material* own = renderer->ownMaterial();
    ASSERT_NE(own, nullptr);
    EXPECT_NE(own, shared.get());
    EXPECT_EQ(renderer->ownMaterial(), own) << "copied once";
    own->floats["_Cutoff"] = 1;
    EXPECT_FLOAT_EQ(shared->floats["_Cutoff"], 0.5f);
    // With no shared material there is nothing to copy, so callers have to expect null here.
    EXPECT_EQ(GameObject::Create("bare")->AddComponent<engine::MeshRenderer>()->ownMaterial(), nullptr);

    renderer->receiveShadows = false;
    renderer->shadowCastingMode = engine::ShadowCastingMode::Off;
    // Instantiating must carry over the block and both shadow settings, all of which were changed
    // from code after the component was added.
    auto* copy = engine::Instantiate(*renderer->gameObject())->GetComponent<engine::SkinnedMeshRenderer>();
    ASSERT_NE(copy, nullptr);
    EXPECT_FLOAT_EQ(copy->propertyBlock().GetFloat("_Timescale"), 2);
    EXPECT_FALSE(copy->receiveShadows);
    EXPECT_EQ(copy->shadowCastingMode, engine::ShadowCastingMode::Off);
}

TEST_F(RendererValues, TrailsKeepTheirPointsUntilCleared) {
    auto* trail = GameObject::Create("trail")->AddComponent<engine::TrailRenderer>();
    trail->AddPosition({0, 0, 0});
    trail->AddPosition({1, 0, 0});
    trail->emitting = false;
    // While emitting is off, a new position is dropped but the two already stored remain, so the
    // count stays 2 until Clear.
    trail->AddPosition({2, 0, 0});
    EXPECT_EQ(trail->positionCount(), 2);
    trail->Clear();
    EXPECT_EQ(trail->positionCount(), 0);
}

}  // namespace

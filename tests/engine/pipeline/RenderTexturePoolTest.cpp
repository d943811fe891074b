/*
 * Checks how the pool lends, reuses, reclaims and finally destroys temporary textures. A texture
 * is taken either directly by descriptor or under a shader property id, which also binds it until
 * release. EndFrame closes a frame: it takes back what is still out and ages the free textures.
 * The pool is static, so counters and textures would carry over between tests without a reset.
 */
#include <gtest/gtest.h>

#include "engine/pipeline/RenderTexturePool.h"
#include "engine/pipeline/ShaderProperty.h"
#include "tests/support/EngineLogCapture.h"

namespace {

using engine::RenderTextureDescriptor;
using engine::RenderTexturePool;

class RenderTexturePoolTest : public ::testing::Test {
protected:
    // Resetting on both sides shields these tests from earlier ones and leaves nothing behind for
    // later ones.
    void SetUp() override { RenderTexturePool::ResetForTests(); }
    void TearDown() override { RenderTexturePool::ResetForTests(); }
    const RenderTextureDescriptor small{8, 4};
};

TEST_F(RenderTexturePoolTest, AReleasedTextureIsReusedForTheSameDescriptorOnly) {
    auto* first = RenderTexturePool::GetTemporary(small, engine::FilterMode::Point);
    RenderTexturePool::ReleaseTemporary(first);
    // The filter mode is not part of the match: the same texture comes back with its mode updated.
    EXPECT_EQ(RenderTexturePool::GetTemporary(small, engine::FilterMode::Bilinear), first);
    EXPECT_EQ(first->filterMode, engine::FilterMode::Bilinear);
    // Width and height are swapped, so the area is equal but the descriptor is not, and a second
    // texture must be created.
    auto* other = RenderTexturePool::GetTemporary(RenderTextureDescriptor{4, 8}, engine::FilterMode::Point);
    EXPECT_NE(other, first);
    EXPECT_EQ(RenderTexturePool::created(), 2);
    EXPECT_EQ(RenderTexturePool::outstanding(), 2);
}

TEST_F(RenderTexturePoolTest, ANamedTemporaryIsBoundUntilReleasedAndTakingItAgainGivesTheOldOneBack) {
    const int id = engine::ShaderProperty::ToID("_PoolTestTexture");
    auto* first = RenderTexturePool::GetTemporary(id, small, engine::FilterMode::Point);
    EXPECT_EQ(RenderTexturePool::Bound(id), first);
    // Taking the id again with another size releases the 8 by 4 texture first, so one texture is
    // outstanding instead of two.
    RenderTexturePool::GetTemporary(id, RenderTextureDescriptor{2, 2}, engine::FilterMode::Point);
    EXPECT_EQ(RenderTexturePool::outstanding(), 1);
    RenderTexturePool::ReleaseTemporary(id);
    EXPECT_EQ(RenderTexturePool::Bound(id), nullptr);
    EXPECT_EQ(RenderTexturePool::outstanding(), 0);
}

TEST_F(RenderTexturePoolTest, TexturesStillTakenAtTheFrameEndAreCountedLoggedAndTakenBack) {
    testsupport::EngineLogCapture log;
    RenderTexturePool::GetTemporary(small, engine::FilterMode::Point);
    RenderTexturePool::GetTemporary(engine::ShaderProperty::ToID("_Leaky"), small, engine::FilterMode::Point);
    RenderTexturePool::EndFrame();
    EXPECT_EQ(RenderTexturePool::leaked(), 2);
    EXPECT_EQ(RenderTexturePool::outstanding(), 0);
    // Both leaked textures, one direct and one named, share a single warning.
    EXPECT_EQ(log.count(engine::LogType::Warning), 1u);
    RenderTexturePool::EndFrame();
    // The leaked textures were taken back at the first frame end, so a second one must not count
    // them again.
    EXPECT_EQ(RenderTexturePool::leaked(), 2);
}

TEST_F(RenderTexturePoolTest, AFreeTextureUnusedForLongIsDestroyed) {
    auto* texture = RenderTexturePool::GetTemporary(small, engine::FilterMode::Point);
    // The handle tests false once the texture is destroyed, which a raw pointer could not show.
    const engine::Ref<engine::RenderTexture> handle(texture);
    RenderTexturePool::ReleaseTemporary(texture);
    // The free texture must survive exactly kKeepFrames frame ends and be destroyed by the next
    // one.
    for (int i = 0; i < RenderTexturePool::kKeepFrames; ++i) RenderTexturePool::EndFrame();
    EXPECT_TRUE(handle);
    RenderTexturePool::EndFrame();
    EXPECT_FALSE(handle);
}

}  // namespace

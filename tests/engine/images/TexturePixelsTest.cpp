/*
 * Checks pixel access, filling, copying from a render texture and image file conversion on
 * textures of a few pixels. Coordinates count from the bottom left while the bytes are stored top
 * row first, and many expected values rest on that flip. Copies are traced with marker colours
 * that encode their source position. The active render texture and the screen are shared static
 * state, which the test that uses them resets at its end.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/bundle/RenderAssets.h"
#include "engine/images/ImageDecoder.h"
#include "engine/images/TexturePixels.h"
#include "engine/pipeline/RenderPipeline.h"
#include "engine/services/Screen.h"
#include "tests/support/EncodedImages.h"

namespace {

namespace px = engine::TexturePixels;
using engine::Color32;
using engine::Rect;
using engine::RenderTexture;
using engine::Texture2D;
using engine::TextureFormat;
using Bytes = std::vector<std::uint8_t>;

// Every format but RGB24 gets four bytes per pixel. A side of 0 gives a texture with no bytes at
// all.
Texture2D blank(int width, int height, TextureFormat format = TextureFormat::RGBA32) {
    const int channels = format == TextureFormat::RGB24 ? 3 : 4;
    return Texture2D("t", width, height, Bytes(static_cast<size_t>(width) * height * channels, 0), format);
}

// Each source pixel tells where it came from: red 10x + 1, green 10y + 1.
Color32 marker(int x, int y) {
    // Pixel (3, 2) becomes {31, 21, 5, 255}. The formula fits a byte up to coordinate 25. The
    // opaque alpha tells a copied pixel from the zeros of a blank texture.
    return {static_cast<std::uint8_t>(10 * x + 1), static_cast<std::uint8_t>(10 * y + 1), 5, 255};
}

void paintMarkers(RenderTexture& source) {
    for (int y = 0; y < source.height(); ++y) {
        for (int x = 0; x < source.width(); ++x) source.colorPixels().At(x, y) = marker(x, y);
    }
}

TEST(TexturePixels, PixelZeroIsTheBottomLeftOfTheStoredRows) {
    // Rows are stored top first: the first stored pixel is the top-left one.
    Texture2D texture("t", 2, 2, {1, 1, 1, 255, 2, 2, 2, 255, 3, 3, 3, 255, 4, 4, 4, 255});
    EXPECT_EQ(px::GetPixel32(texture, 0, 1), (Color32{1, 1, 1, 255}));
    EXPECT_EQ(px::GetPixel32(texture, 0, 0), (Color32{3, 3, 3, 255}));
    EXPECT_EQ(px::GetPixel32(texture, 1, 0), (Color32{4, 4, 4, 255}));
    // Column 9 clamps to 1 and row -3 to 0, which is the bottom-right pixel.
    EXPECT_EQ(px::GetPixel32(texture, 9, -3), (Color32{4, 4, 4, 255})) << "reads clamp to the edge";
    // (1, 1) is the top-right pixel, the second one stored, so it occupies bytes 4 to 7.
    px::SetPixel32(texture, 1, 1, {9, 8, 7, 6});
    // Column 2 lies outside a texture two pixels wide. Unlike a read, this write must not disturb
    // the pixels checked below.
    px::SetPixel32(texture, 2, 0, {0, 0, 0, 0});
    EXPECT_EQ(texture.bytes()[4], 9);
    EXPECT_EQ(texture.bytes()[7], 6);
    EXPECT_EQ(px::GetPixels32(texture).front(), (Color32{3, 3, 3, 255})) << "bottom row first";

    Texture2D rgb("rgb", 1, 1, {10, 20, 30}, TextureFormat::RGB24);
    EXPECT_EQ(px::GetPixel32(rgb, 0, 0), (Color32{10, 20, 30, 255})) << "no alpha reads opaque";
}

TEST(TexturePixels, BilinearReadsBlendThePixelCentresAndClampAtTheEdges) {
    // Bottom row black then white, top row red then white (rows stored top first).
    Texture2D texture("t", 2, 2, {255, 0, 0, 255, 255, 255, 255, 255, 0, 0, 0, 255, 255, 255, 255, 255});
    // With two pixels a side the centres lie at 0.25 and 0.75. A read at 0.5 is halfway between
    // them: black and white give 127.5, which rounds to 128. The corner (0, 1) lies outside all
    // the centres and takes the top-left red unblended.
    EXPECT_EQ(Color32(px::GetPixelBilinear(texture, 0.25f, 0.25f)), (Color32{0, 0, 0, 255})) << "a pixel centre";
    EXPECT_EQ(Color32(px::GetPixelBilinear(texture, 0.5f, 0.25f)), (Color32{128, 128, 128, 255}));
    EXPECT_EQ(Color32(px::GetPixelBilinear(texture, 0.25f, 0.5f)), (Color32{128, 0, 0, 255}));
    EXPECT_EQ(Color32(px::GetPixelBilinear(texture, 0, 1)), (Color32{255, 0, 0, 255})) << "the corner clamps";
    EXPECT_EQ(Color32(px::GetPixelBilinear(blank(0, 0), 0.5f, 0.5f)), (Color32{0, 0, 0, 0})) << "nothing to read";
}

TEST(TexturePixels, BlankTexturesAreClearAndFillsWriteEveryPixelOfTheFormat) {
    // The width of 0 is raised to 1, so the texture holds 1 x 3 pixels of four bytes, 12 in all.
    const auto texture = px::Blank("b", 0, 3);
    EXPECT_EQ(texture->width(), 1) << "at least one pixel";
    EXPECT_EQ(texture->bytes(), Bytes(12, 0));
    px::Fill(*texture, {1, 2, 3, 4});
    EXPECT_EQ(px::GetPixels32(*texture), std::vector<Color32>(3, Color32{1, 2, 3, 4}));

    Texture2D rgb = blank(2, 1, TextureFormat::RGB24);
    px::Fill(rgb, {9, 8, 7, 6});
    EXPECT_EQ(rgb.bytes(), (Bytes{9, 8, 7, 9, 8, 7}));
    // A 2 x 2 RGBA texture needs 16 bytes. With 5 it counts as unreadable, and a fill must neither
    // write to it nor resize it.
    Texture2D unreadable("u", 2, 2, Bytes(5, 1));
    EXPECT_FALSE(px::IsReadable(unreadable));
    px::Fill(unreadable, {0, 0, 0, 0});
    EXPECT_EQ(unreadable.bytes(), Bytes(5, 1)) << "a texture without its pixels is left alone";
}

// One pixel to compare after the read: where it landed in the texture and where in the source it
// came from.
struct Copy {
    int textureX, textureY, sourceX, sourceY;
};

// The copied field is the exact number of pixels that must arrive, while copies lists only a
// sample of them to compare by colour.
struct ReadCase {
    const char* name;
    Rect rect;
    int destX, destY;
    int width, height;  // of the texture read into
    int copied;
    std::vector<Copy> copies;
    friend void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }
};

class ReadPixelsClips : public ::testing::TestWithParam<ReadCase> {};

// The source is 4 x 3; whatever lies outside the source or the texture is left out, and the
// pixels not copied keep their value.
TEST_P(ReadPixelsClips, CopiesOnlyWhatBothSidesHold) {
    const ReadCase& c = GetParam();
    RenderTexture source("source", 4, 3);
    paintMarkers(source);
    // The texture starts with alpha 0 everywhere, so counting pixels with a non-zero alpha
    // afterwards gives the number really written. It must agree with the number ReadPixels
    // returns.
    Texture2D texture = blank(c.width, c.height);
    EXPECT_EQ(px::ReadPixels(texture, source, c.rect, c.destX, c.destY), c.copied);
    int marked = 0;
    for (int y = 0; y < c.height; ++y) {
        for (int x = 0; x < c.width; ++x) marked += px::GetPixel32(texture, x, y).a != 0 ? 1 : 0;
    }
    EXPECT_EQ(marked, c.copied);
    for (const Copy& copy : c.copies) {
        EXPECT_EQ(px::GetPixel32(texture, copy.textureX, copy.textureY), marker(copy.sourceX, copy.sourceY))
            << "texture (" << copy.textureX << ", " << copy.textureY << ")";
    }
}

// Clipping on one side must not shift the other. BeforeTheSource starts at (-1, -1), so source
// pixel (0, 0) lands on texture pixel (1, 1). NegativeDestination moves everything by (-3, -2), so
// only source pixel (3, 2) stays, at (0, 0). PastTheSourceCorner asks for 4 x 4 from (3, 2), of
// which the source holds one pixel. FarSides has sides too large for an int and still copies all
// 12 pixels, while a NaN width copies none.
INSTANTIATE_TEST_SUITE_P(
    Rectangles, ReadPixelsClips,
    ::testing::Values(ReadCase{"Whole", {0, 0, 4, 3}, 0, 0, 4, 3, 12, {{0, 0, 0, 0}, {3, 2, 3, 2}, {1, 2, 1, 2}}},
                      ReadCase{"Crop", {1, 1, 2, 2}, 0, 0, 2, 2, 4, {{0, 0, 1, 1}, {1, 1, 2, 2}}},
                      ReadCase{"DestinationOrigin", {0, 0, 1, 1}, 1, 1, 2, 2, 1, {{1, 1, 0, 0}}},
                      ReadCase{"PastTheSourceCorner", {3, 2, 4, 4}, 0, 0, 4, 4, 1, {{0, 0, 3, 2}}},
                      ReadCase{"BeforeTheSource", {-1, -1, 2, 2}, 0, 0, 2, 2, 1, {{1, 1, 0, 0}}},
                      ReadCase{"PastTheTexture", {0, 0, 4, 3}, 1, 1, 2, 2, 1, {{1, 1, 0, 0}}},
                      ReadCase{"NegativeDestination", {0, 0, 4, 3}, -3, -2, 2, 2, 1, {{0, 0, 3, 2}}},
                      ReadCase{"NegativeSize", {2, 2, -2, 1}, 0, 0, 2, 2, 0, {}},
                      ReadCase{"Outside", {10, 10, 2, 2}, 0, 0, 2, 2, 0, {}},
                      // Numbers no rectangle means: nothing wraps round into the pictures.
                      ReadCase{"FarOffsets", {1e10f, -1e10f, 4, 3}, 0, 0, 4, 3, 0, {}},
                      ReadCase{"FarSides", {0, 0, 1e10f, 1e10f}, 0, 0, 4, 3, 12, {{0, 0, 0, 0}, {3, 2, 3, 2}}},
                      ReadCase{"NoNumberForAWidth", {0, 0, std::nanf(""), 3}, 0, 0, 4, 3, 0, {}},
                      ReadCase{"FarDestination", {0, 0, 4, 3}, std::numeric_limits<int>::min(),
                               std::numeric_limits<int>::max(), 4, 3, 0, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TexturePixels, ReadsFromTheActiveTextureElseFromTheScreen) {
    // The size is set before the back buffer is used, so that the pixel (2, 1) written below lies
    // inside a 3 x 2 screen.
    engine::Screen::width = 3;
    engine::Screen::height = 2;
    // The active texture is held by a weak handle, which needs a shared owner.
    auto source = std::make_shared<RenderTexture>("source", 4, 3);
    paintMarkers(*source);
    Texture2D texture = blank(1, 1);
    RenderTexture::setActive(source.get());
    px::ReadPixels(texture, Rect(2, 1, 1, 1), 0, 0);
    EXPECT_EQ(px::GetPixel32(texture, 0, 0), marker(2, 1));

    // With no active texture the same call must fall back to the back buffer. The grey differs
    // from the marker read before, so a stale read would show.
    RenderTexture::setActive(nullptr);
    engine::RenderPipeline::BackBuffer().colorPixels().At(2, 1) = Color32{7, 7, 7, 255};
    px::ReadPixels(texture, Rect(2, 1, 1, 1), 0, 0);
    EXPECT_EQ(px::GetPixel32(texture, 0, 0), (Color32{7, 7, 7, 255}));
    // Drops the back buffer made at the small size, then gives the screen a full size again for
    // the tests that follow.
    engine::RenderPipeline::ResetForTests();
    engine::Screen::width = 1280;
    engine::Screen::height = 720;
}

// 2 x 1 image file: opaque red, then half-transparent blue.
Bytes twoPixelPng() { return testsupport::EncodePng(2, 1, 4, {255, 0, 0, 255, 0, 0, 255, 128}); }

TEST(TexturePixels, LoadImageTakesTheSizeAndKeepsTheFormatsChannels) {
    // Starts without any pixels, so the size can come only from the file.
    Texture2D rgba = blank(0, 0);
    ASSERT_TRUE(px::LoadImage(rgba, twoPixelPng()));
    EXPECT_EQ(rgba.width(), 2);
    EXPECT_EQ(rgba.height(), 1);
    EXPECT_EQ(px::GetPixel32(rgba, 1, 0), (Color32{0, 0, 255, 128}));

    Texture2D rgb = blank(0, 0, TextureFormat::RGB24);
    ASSERT_TRUE(px::LoadImage(rgb, twoPixelPng()));
    // The half-transparent blue stays 255: the alpha is dropped, not multiplied into the colour.
    EXPECT_EQ(rgb.bytes(), (Bytes{255, 0, 0, 0, 0, 255}));
    EXPECT_EQ(rgb.format(), TextureFormat::RGB24);
}

TEST(TexturePixels, BytesThatDoNotDecodeLeaveTheTextureAsItWas) {
    Texture2D texture("t", 1, 1, {1, 2, 3, 4});
    Bytes truncated = twoPixelPng();
    truncated.resize(truncated.size() / 2);
    // Three ways to fail: no bytes, bytes of no image format, and a real PNG cut in half. The
    // texture is shared by the rounds, so damage from one would also show in the next.
    for (const Bytes& bad : {Bytes{}, Bytes{'n', 'o', 'p', 'e'}, truncated}) {
        std::string why;
        EXPECT_FALSE(px::LoadImage(texture, bad, &why));
        EXPECT_FALSE(why.empty());
        EXPECT_EQ(texture.width(), 1);
        EXPECT_EQ(texture.bytes(), (Bytes{1, 2, 3, 4}));
    }
}

TEST(TexturePixels, EncodedTexturesDecodeToTheSamePixels) {
    Texture2D texture("t", 2, 1, {255, 0, 0, 255, 0, 0, 255, 128});
    const auto png = engine::ImageDecoder::Decode(px::EncodeToPNG(texture), 4);
    ASSERT_TRUE(png);
    EXPECT_EQ(png->pixels, texture.bytes());
    // JPEG is lossy, and red beside blue blurs, so only success and the width are checked here.
    const auto jpg = engine::ImageDecoder::Decode(px::EncodeToJPG(texture, 100), 3);
    ASSERT_TRUE(jpg);
    EXPECT_EQ(jpg->width, 2);
    EXPECT_TRUE(px::EncodeToPNG(blank(0, 0)).empty()) << "an empty texture encodes to nothing";
}

}  // namespace

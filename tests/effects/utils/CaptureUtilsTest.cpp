/*
 * Captures what a camera renders into a texture, PNG or JPEG and checks the pixels, the written
 * file and the digest handed to the callback. MarkerEffect paints each pixel with a colour that
 * encodes its position, so a decoded capture shows which part of the frame was read. Files go
 * below a temporary data directory, and the tests read results as soon as a capture call returns.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/VQRUtils.h"
#include "effects/utils/CaptureUtils.h"
#include "engine/images/ImageDecoder.h"
#include "engine/images/TexturePixels.h"
#include "engine/pipeline/ImageEffect.h"
#include "engine/scene/ScriptBehaviour.h"
#include "engine/services/Application.h"
#include "tests/support/AppDirs.h"
#include "tests/support/PipelineFixture.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;
using engine::Color32;

// Pixel (x, y) of the 32 x 18 frame, counted from the bottom-left, tells where it lies.
Color32 marker(int x, int y) {
    // With x up to 31 and y up to 17 the channels peak at 248 and 236, so nothing wraps in a byte
    // and no two pixels share a colour. Pixel (4, 2) becomes (32, 116, 60, 255).
    return {static_cast<std::uint8_t>(8 * x), static_cast<std::uint8_t>(8 * y + 100), 60, 255};
}

// Paints every pixel of what its camera renders with its marker.
class MarkerEffect : public engine::ScriptBehaviour, public engine::ImageEffect {
public:
    void OnRenderImage(engine::RenderTexture*, engine::RenderTexture* destination) override {
        engine::PixelImage& pixels = destination->colorPixels();
        for (int y = 0; y < pixels.height(); ++y) {
            for (int x = 0; x < pixels.width(); ++x) pixels.At(x, y) = marker(x, y);
        }
    }
};

class CaptureTest : public pipelinetest::PipelineTest {
protected:
    CaptureTest() {
        engine::GraphicsSettings::renderPipelineAsset.reset();
        testsupport::ConfigureAppDirs(dir.path());
        camera = MakeCamera("capture");
        camera->gameObject()->AddComponent<MarkerEffect>();
    }
    // The body runs before dir is destroyed, so the application no longer points at the folder
    // when it goes.
    ~CaptureTest() override { engine::Application::Configure({}); }

    struct Result {
        std::string md5;
        Bytes bytes;
    };
    CaptureUtils::Callback into(Result& result) {
        // Holds a reference, so the result must outlive the callback.
        return [&result](const std::string& md5, const Bytes& bytes) {
            result.md5 = md5;
            result.bytes = bytes;
        };
    }
    // A missing file yields no bytes, not an error.
    Bytes written(const std::string& name) const {
        std::ifstream in(dir.path() / "data" / name, std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), {});
    }

    testsupport::TempDir dir;
    engine::Camera* camera = nullptr;
};

TEST_F(CaptureTest, APngCropsFromTheBottomLeftAndStoresItsDigest) {
    Result result;
    CaptureUtils::CapturePNG(engine::Rect(4, 2, 6, 3), {camera}, 24, "shots/crop.png", into(result));
    ASSERT_FALSE(result.bytes.empty());
    EXPECT_EQ(written("shots/crop.png"), result.bytes);
    EXPECT_EQ(result.md5, VQRUtils::CalcMD5(std::span<const std::uint8_t>(result.bytes)));
    EXPECT_EQ(result.md5, VQRUtils::CalcMD5((dir.path() / "data" / "shots/crop.png").string()));
    const auto image = engine::ImageDecoder::Decode(result.bytes, 4);
    ASSERT_TRUE(image);
    ASSERT_EQ(image->width, 6);
    ASSERT_EQ(image->height, 3);
    engine::Texture2D decoded("d", 6, 3, image->pixels);
    EXPECT_EQ(engine::TexturePixels::GetPixel32(decoded, 0, 0), marker(4, 2)) << "the rectangle's origin";
    // Pixel (5, 2), the crop's top-right corner, is (4 + 5, 2 + 2) = (9, 4) in the frame.
    EXPECT_EQ(engine::TexturePixels::GetPixel32(decoded, 5, 2), marker(9, 4));
    EXPECT_EQ(engine::CameraRenderData::Of(*camera).targetTexture.get(), nullptr) << "the camera's target is reset";
    EXPECT_EQ(engine::RenderTexture::active(), nullptr);
}

TEST_F(CaptureTest, TheRectangleIsReadAsFarAsTheFrameReaches) {
    // Just the lower-left 2 x 2 pixels of this rectangle lie in the 32 x 18 frame: (1, 1) is the
    // frame's last pixel (31, 17), and (2, 2) would be (32, 18). The texture still has the size
    // asked for.
    const auto texture = CaptureUtils::Capture(engine::Rect(30, 16, 4, 4), {camera}, 0, engine::TextureFormat::ARGB32);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->width(), 4);
    EXPECT_EQ(engine::TexturePixels::GetPixel32(*texture, 1, 1), marker(31, 17));
    EXPECT_EQ(engine::TexturePixels::GetPixel32(*texture, 2, 2), (Color32{0, 0, 0, 0})) << "outside stays empty";
    EXPECT_EQ(texture->applyCount, 1);
    EXPECT_EQ(CaptureUtils::Capture(engine::Rect(0, 0, 0, 5), {camera}, 0, engine::TextureFormat::ARGB32), nullptr);
    EXPECT_EQ(CaptureUtils::Capture(engine::Rect(0, 0, 1e9f, 5), {camera}, 0, engine::TextureFormat::ARGB32), nullptr)
        << "sides are capped";
}

TEST_F(CaptureTest, AJpegIsRgbAtTheDefaultQuality) {
    Result result;
    // The null camera in the list has to be passed over. JPEG is lossy, so sizes are compared and
    // not colours.
    CaptureUtils::CaptureJPG(engine::Rect(0, 0, 32, 18), {camera, nullptr}, 16, "a.jpg", into(result));
    const auto image = engine::ImageDecoder::Decode(result.bytes, 3);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 32);
    EXPECT_EQ(result.bytes, written("a.jpg"));
    EXPECT_EQ(result.md5.size(), 32u);
}

TEST_F(CaptureTest, ANameOutsideTheDataDirectoryIsRefusedAndReportsNoDigest) {
    for (const char* name : {"../escape.png", "/tmp/abs.png", ""}) {
        // Preset to a value no digest has, so an empty string proves that the callback ran and
        // reported failure.
        Result result{"unset", {}};
        CaptureUtils::CapturePNG(engine::Rect(0, 0, 2, 2), {camera}, 0, name, into(result));
        EXPECT_EQ(result.md5, "") << name;
        EXPECT_FALSE(result.bytes.empty()) << "the bytes still reach the script";
    }
    EXPECT_FALSE(fs::exists(dir.path() / "escape.png"));
    Result empty{"unset", {1}};
    CaptureUtils::CapturePNG(engine::Rect(0, 0, -1, 2), {camera}, 0, "e.png", into(empty));
    EXPECT_EQ(empty.md5, "");
    EXPECT_TRUE(empty.bytes.empty());
    // Without a callback the file is still written.
    CaptureUtils::CapturePNG(engine::Rect(0, 0, 2, 2), {camera}, 0, "quiet.png", nullptr);
    EXPECT_FALSE(written("quiet.png").empty());
}

}  // namespace

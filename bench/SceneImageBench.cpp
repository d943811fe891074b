/*
 * Compares engine work on images and lightmaps with minimal loops doing the same job. The decoding
 * half encodes a synthetic picture once per format, then alternates TexturePixels::LoadImage with
 * a direct libpng or libjpeg decode; the lightmap half alternates SetupLightmap with direct
 * assignment to the same renderers. FloorRatio collects both timings within each iteration and
 * reports them together.
 */
#include <benchmark/benchmark.h>

#include <csetjmp>
#include <cstring>
#include <memory>
#include <vector>

#include <jpeglib.h>
#include <png.h>

#include "FloorRatio.h"
#include "engine/images/TexturePixels.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "resources/scenes/LightmapBehaviour.h"
#include "tests/support/EncodedImages.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
constexpr int kSide = 1024;

// A photo-like 1024 x 1024 image: smooth gradients with some grain, so both codecs work.
Bytes rgbPixels() {
    Bytes pixels(static_cast<std::size_t>(kSide) * kSide * 3);
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            std::uint8_t* p = &pixels[(static_cast<std::size_t>(y) * kSide + x) * 3];
            // Dividing by 4 maps 0 to 1023 onto 0 to 255, so red and green each make one full ramp
            // across the image.
            p[0] = static_cast<std::uint8_t>(x / 4);
            p[1] = static_cast<std::uint8_t>(y / 4);
            // The grain stays between 96 and 159: x = 10, y = 5 gives 135 % 64 = 7, stored as 103.
            p[2] = static_cast<std::uint8_t>((x * 7 + y * 13) % 64 + 96);
        }
    }
    return pixels;
}

// Encoded on the first call and kept; the benchmark fetches it before its loop, so encoding is not
// timed.
const Bytes& pngFile() {
    static const Bytes file = testsupport::EncodePng(kSide, kSide, 3, rgbPixels());
    return file;
}

const Bytes& jpegFile() {
    static const Bytes file = testsupport::EncodeJpeg(kSide, kSide, rgbPixels(), 90);
    return file;
}

// The floor of PNG: libpng's simplified reader into a buffer kept across runs.
bool plainPng(const Bytes& file, Bytes& out) {
    png_image image;
    // libpng's simplified API requires a zeroed structure with the version set before reading
    // begins.
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, file.data(), file.size())) return false;
    // Set after the header is read, since that step fills in the file's own format. The
    // three-channel file is expanded to RGBA, 4,194,304 bytes in all.
    image.format = PNG_FORMAT_RGBA;
    out.resize(PNG_IMAGE_SIZE(image));
    return png_image_finish_read(&image, nullptr, out.data(), 0, nullptr) != 0;
}

// The manager must stay the first member: libjpeg hands back only a pointer to it, and jpegExit
// casts that pointer to the whole trap to reach the jump buffer.
struct JpegTrap {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

// Replaces libjpeg's default handler, which ends the process. It must not return, so it jumps back
// into plainJpeg.
void jpegExit(j_common_ptr info) { std::longjmp(reinterpret_cast<JpegTrap*>(info->err)->jump, 1); }

// The floor of JPEG: libjpeg's decompressor straight into an RGB buffer kept across runs.
bool plainJpeg(const Bytes& file, Bytes& out) {
    jpeg_decompress_struct info;
    JpegTrap trap;
    info.err = jpeg_std_error(&trap.manager);
    trap.manager.error_exit = &jpegExit;
    // Set before the calls that can raise an error; setjmp returns nonzero when jpegExit has
    // jumped here.
    if (setjmp(trap.jump)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, file.data(), static_cast<unsigned long>(file.size()));
    jpeg_read_header(&info, TRUE);
    // Belongs between these two calls: reading the header chooses a default colour space, and
    // starting the decompressor fixes the output settings.
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    // output_width is valid only once decompression has started; here a row is 1024 * 3 = 3,072
    // bytes.
    const std::size_t stride = static_cast<std::size_t>(info.output_width) * 3;
    out.resize(stride * info.output_height);
    // jpeg_read_scanlines advances output_scanline itself, which both moves the row pointer and
    // ends the loop.
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = out.data() + info.output_scanline * stride;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}

// Ours: what a script's Texture2DLoadImg and the web images run, into an RGBA texture.
template <bool Png>
void BM_DecodeImage1024(benchmark::State& state) {
    const Bytes& file = Png ? pngFile() : jpegFile();
    // Starts at 0 x 0, so a width of 1024 after the loop shows that an image was loaded into it.
    engine::Texture2D texture("t", 0, 0, {}, engine::TextureFormat::RGBA32);
    Bytes floorOut;
    FloorRatio ratio;
    for (auto _ : state) {
        ratio.Ours(FloorRatio::Seconds([&] { benchmark::DoNotOptimize(engine::TexturePixels::LoadImage(texture, file)); }));
        ratio.Floor(FloorRatio::Seconds([&] { benchmark::DoNotOptimize(Png ? plainPng(file, floorOut) : plainJpeg(file, floorOut)); }));
    }
    if (texture.width() != kSide) state.SkipWithError("the image did not decode");
    ratio.Report(state, "ms", 1e3);
}
BENCHMARK(BM_DecodeImage1024<true>)->Name("BM_DecodePng1024")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeImage1024<false>)->Name("BM_DecodeJpeg1024")->Unit(benchmark::kMillisecond);

// SetupLightmap over a baked object of 10,000 mesh renderers (in rows of 100 under 100
// children), beside a plain loop giving the same renderers their slots from the same records.
void BM_SetupLightmap10000(benchmark::State& state) {
    engine::World world;
    engine::GameObject* root = engine::GameObject::Create("baked");
    std::vector<engine::MeshRenderer*> renderers;
    for (int row = 0; row < 100; ++row) {
        engine::GameObject* parent = engine::GameObject::Create("row", root->transform());
        for (int i = 0; i < 100; ++i)
            renderers.push_back(engine::GameObject::Create("r", parent->transform())->AddComponent<engine::MeshRenderer>());
    }
    auto data = std::make_shared<SceneData>("light");
    for (int i = 0; i < 4; ++i) data->LightmapColors.push_back(std::make_shared<engine::Texture2D>("l", 1, 1, Bytes(4)));
    // Record i points at renderer i and cycles through the four lightmaps: record 7 gets slot 3
    // and an offset of 0.3.
    for (int i = 0; i < 10000; ++i) data->RendererRefs.push_back({i, i % 4, {0.25f, 0.25f, 0.1f * (i % 4), 0}});
    auto* lightmap = root->AddComponent<LightmapBehaviour>();
    FloorRatio ratio;
    for (auto _ : state) {
        ratio.Ours(FloorRatio::Seconds([&] { lightmap->SetupLightmap(data); }));
        ratio.Floor(FloorRatio::Seconds([&] {
            for (const RendererRef& ref : data->RendererRefs) {
                // The vector is in creation order, row by row, so RendererIndex 205 is the sixth
                // renderer of the third row.
                engine::MeshRenderer* renderer = renderers[static_cast<std::size_t>(ref.RendererIndex)];
                renderer->lightmapIndex = ref.LightmapIndex;
                renderer->lightmapScaleOffset = ref.LightmapOffsetScale;
            }
        }));
    }
    // The last record, 9,999, carries slot 9,999 % 4 = 3.
    if (renderers.back()->lightmapIndex != 3) state.SkipWithError("the slots were not applied");
    ratio.Report(state, "us", 1e6);
}
BENCHMARK(BM_SetupLightmap10000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

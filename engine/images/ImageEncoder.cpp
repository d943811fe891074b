/*
 * Compresses packed 8-bit pixels into a complete PNG or JPEG file in memory. Both encoders first
 * put the view through wellFormed, so the later steps can index pixels by width, height and
 * channels without checking again. PNG takes two passes over libpng's simplified API, one to learn
 * the size and one to write. JPEG is fed a row at a time, and a fatal libjpeg error jumps back
 * into writeJpeg, which reports it as false.
 */
#include "engine/images/ImageEncoder.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include <png.h>

#include "engine/images/JpegErrors.h"

namespace engine {
namespace {

std::vector<std::uint8_t> fail(std::string* whyNot, const std::string& reason) {
    if (whyNot) *whyNot = reason;
    return {};
}

bool wellFormed(const ImageView& image, std::string* whyNot) {
    if (image.width <= 0 || image.height <= 0) {
        fail(whyNot, "the image is empty");
        return false;
    }
    if (image.channels != 3 && image.channels != 4) {
        fail(whyNot, "only RGB and RGBA images are encoded");
        return false;
    }
    // The cast on the first factor makes the whole product size_t instead of int. The match is
    // exact, with no padding between rows: a 2 x 2 RGB image must bring 12 bytes.
    const std::size_t expected = static_cast<std::size_t>(image.width) * image.height * image.channels;
    if (image.pixels.size() != expected) {
        fail(whyNot, "the pixels do not fill the image");
        return false;
    }
    return true;
}

// Frees libjpeg's growing output buffer on every way out.
struct JpegOutput {
    // A null buffer of size zero makes jpeg_mem_dest allocate one with malloc, hence the plain
    // free.
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    ~JpegOutput() { std::free(buffer); }
};

// Writes every row; false (with the message in the trap) when libjpeg gives up.
bool writeJpeg(jpeg_compress_struct& info, jpeg::ErrorTrap& trap, const ImageView& image, int quality,
               JpegOutput& output, std::vector<JSAMPLE>& row) {
    // The row and the output belong to the caller, so a jump back here skips no destructor.
    if (setjmp(trap.jump)) return false;
    jpeg_create_compress(&info);
    jpeg_mem_dest(&info, &output.buffer, &output.size);
    info.image_width = static_cast<JDIMENSION>(image.width);
    info.image_height = static_cast<JDIMENSION>(image.height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // The defaults depend on the input colour space and set a quality of their own, so this call
    // comes after the first and before jpeg_set_quality.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    const std::size_t stride = static_cast<std::size_t>(image.width) * image.channels;
    while (info.next_scanline < info.image_height) {
        const std::uint8_t* source = image.pixels.data() + info.next_scanline * stride;
        // For RGBA input, pixel 2 is read at offset 8 of the source row and lands at offset 6.
        for (int x = 0; x < image.width; ++x) std::memcpy(&row[3 * x], source + x * image.channels, 3);
        JSAMPROW rows = row.data();
        jpeg_write_scanlines(&info, &rows, 1);
    }
    jpeg_finish_compress(&info);
    return true;
}

}  // namespace

std::vector<std::uint8_t> ImageEncoder::EncodePng(const ImageView& image, std::string* whyNot) {
    if (!wellFormed(image, whyNot)) return {};
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(image.width);
    png.height = static_cast<png_uint_32>(image.height);
    png.format = image.channels == 4 ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
    png_alloc_size_t size = 0;
    // Without a buffer libpng only reports the size needed. The row stride of 0 means packed rows,
    // as wellFormed requires.
    if (!png_image_write_to_memory(&png, nullptr, &size, 0, image.pixels.data(), 0, nullptr))
        return fail(whyNot, std::string("PNG: ") + png.message);
    std::vector<std::uint8_t> file(size);
    if (!png_image_write_to_memory(&png, file.data(), &size, 0, image.pixels.data(), 0, nullptr))
        return fail(whyNot, std::string("PNG: ") + png.message);
    file.resize(size);
    return file;
}

std::vector<std::uint8_t> ImageEncoder::EncodeJpeg(const ImageView& image, int quality, std::string* whyNot) {
    if (!wellFormed(image, whyNot)) return {};
    jpeg_compress_struct info;
    std::memset(&info, 0, sizeof info);
    jpeg::ErrorTrap trap;
    info.err = jpeg::Install(trap);
    JpegOutput output;
    std::vector<JSAMPLE> row(static_cast<std::size_t>(image.width) * 3);
    const bool written = writeJpeg(info, trap, image, std::clamp(quality, 1, 100), output, row);
    jpeg_destroy_compress(&info);
    if (!written) return fail(whyNot, std::string("JPEG: ") + trap.message);
    // The bytes are copied here, before the destructor of output frees them.
    return {output.buffer, output.buffer + output.size};
}

}  // namespace engine

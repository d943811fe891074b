/*
 * Turns the bytes of an image file into packed RGB or RGBA rows. Decode checks the requested
 * channels and the input length, picks the codec by the leading bytes, and hands over to libpng's
 * simplified API or to libjpeg. Both paths read the dimensions from the header and check them
 * before allocating the pixel buffer, so a small file that claims a huge image costs no memory.
 * The codec's own memory is released before the result is returned.
 */
#include "engine/images/ImageDecoder.h"

#include <csetjmp>
#include <cstdio>
#include <cstring>

#include <png.h>

#include "engine/images/JpegErrors.h"

namespace engine {
namespace {

// The length test comes first because png_sig_cmp reads eight bytes.
bool isPng(std::span<const std::uint8_t> bytes) {
    return bytes.size() >= 8 && png_sig_cmp(bytes.data(), 0, 8) == 0;
}

bool isJpeg(std::span<const std::uint8_t> bytes) {
    return bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF;
}

bool sizeAllowed(std::uint32_t width, std::uint32_t height) {
    return width > 0 && height > 0 && width <= ImageDecoder::kMaxSide && height <= ImageDecoder::kMaxSide;
}

std::optional<DecodedImage> fail(std::string* whyNot, const std::string& reason) {
    if (whyNot) *whyNot = reason;
    return std::nullopt;
}

// RGBA to RGB in place.
void dropAlpha(std::vector<std::uint8_t>& pixels) {
    const std::size_t count = pixels.size() / 4;
    // Each pixel moves to the same or a lower offset, so going forward overwrites none that is
    // still to be moved. Pixel 1 goes from bytes 4..6 to 3..5, an overlap that needs memmove
    // rather than memcpy.
    for (std::size_t i = 0; i < count; ++i) std::memmove(&pixels[3 * i], &pixels[4 * i], 3);
    pixels.resize(3 * count);
}

std::optional<DecodedImage> decodePng(std::span<const std::uint8_t> bytes, int channels, std::string* whyNot) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
        return fail(whyNot, std::string("PNG: ") + image.message);
    }
    if (!sizeAllowed(image.width, image.height)) {
        png_image_free(&image);
        return fail(whyNot, "PNG: the image is too large");
    }
    // Read as RGBA and drop the alpha for RGB: libpng would blend the colours onto black.
    image.format = PNG_FORMAT_RGBA;
    DecodedImage decoded{static_cast<int>(image.width), static_cast<int>(image.height), {}};
    // PNG_IMAGE_SIZE depends on the format, which therefore has to be set first. A 2 x 2 image
    // takes 16 bytes here and 12 after dropAlpha.
    decoded.pixels.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, decoded.pixels.data(), 0, nullptr)) {
        const std::string reason = image.message;
        png_image_free(&image);
        return fail(whyNot, "PNG: " + reason);
    }
    if (channels == 3) dropAlpha(decoded.pixels);
    return decoded;
}

void readRows(jpeg_decompress_struct& info, std::uint8_t* out, int channels) {
    // Room for one RGB row of the widest image allowed, 24576 bytes. The width must have passed
    // sizeAllowed before this runs.
    JSAMPLE rgb[3 * ImageDecoder::kMaxSide];
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = rgb;
        jpeg_read_scanlines(&info, &row, 1);
        for (JDIMENSION x = 0; x < info.output_width; ++x) {
            std::memcpy(out, rgb + 3 * x, 3);
            if (channels == 4) out[3] = 0xFF;
            out += channels;
        }
    }
}

// Fills `out` (already sized for the image); false with the message on failure.
bool readJpeg(jpeg_decompress_struct& info, jpeg::ErrorTrap& error, std::uint8_t* out, int channels) {
    // A jump target is valid only while the function that set it is still running, so this step
    // sets its own instead of relying on the one in readJpegHeader.
    if (setjmp(error.jump)) return false;
    jpeg_start_decompress(&info);
    readRows(info, out, channels);
    jpeg_finish_decompress(&info);
    return true;
}

// The header, read under its own jump target; false with the message on failure.
bool readJpegHeader(jpeg_decompress_struct& info, jpeg::ErrorTrap& error, std::span<const std::uint8_t> bytes) {
    if (setjmp(error.jump)) return false;
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&info, TRUE);
    // jpeg_read_header fills in default output settings, so the colour space is chosen after it.
    // The output dimensions are then computed without starting the decompression, which lets
    // decodeJpeg check them and size the buffer.
    info.out_color_space = JCS_RGB;
    jpeg_calc_output_dimensions(&info);
    return true;
}

std::optional<DecodedImage> decodeJpeg(std::span<const std::uint8_t> bytes, int channels, std::string* whyNot) {
    jpeg_decompress_struct info;
    // Zeroed so that jpeg_destroy_decompress finds nothing to release if creating the codec fails.
    std::memset(&info, 0, sizeof info);
    jpeg::ErrorTrap error;
    info.err = jpeg::Install(error);
    std::optional<DecodedImage> decoded;
    if (readJpegHeader(info, error, bytes)) {
        if (sizeAllowed(info.output_width, info.output_height)) {
            decoded.emplace();
            decoded->width = static_cast<int>(info.output_width);
            decoded->height = static_cast<int>(info.output_height);
            decoded->pixels.resize(static_cast<std::size_t>(decoded->width) * decoded->height * channels);
            if (!readJpeg(info, error, decoded->pixels.data(), channels)) decoded.reset();
        } else {
            std::snprintf(error.message, sizeof error.message, "the image is too large");
        }
    }
    jpeg_destroy_decompress(&info);
    if (!decoded) return fail(whyNot, std::string("JPEG: ") + error.message);
    return decoded;
}

}  // namespace

std::optional<DecodedImage> ImageDecoder::Decode(std::span<const std::uint8_t> bytes, int channels,
                                                 std::string* whyNot) {
    if (channels != 3 && channels != 4) return fail(whyNot, "only RGB and RGBA images are made");
    if (bytes.size() > kMaxInputBytes) return fail(whyNot, "the image file is too large");
    if (isPng(bytes)) return decodePng(bytes, channels, whyNot);
    if (isJpeg(bytes)) return decodeJpeg(bytes, channels, whyNot);
    return fail(whyNot, "neither a PNG nor a JPEG image");
}

}  // namespace engine

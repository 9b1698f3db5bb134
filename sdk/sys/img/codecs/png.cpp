// PNG through libpng. Its errors are thrown, not long-jumped, so that destructors run.

#include <png.h>

#include <algorithm>
#include <array>
#include <stdexcept>

#include "sys/img/codecs/byte_reader.h"
#include "sys/img/codecs/codecs.h"
#include "sys/img/codecs/output_file.h"

namespace quillmark::qmkit::sys::img {

namespace {

[[noreturn]] void throw_error(png_structp, png_const_charp message) { throw std::runtime_error(message); }

void ignore_warning(png_structp, png_const_charp) {}

struct read_state_t {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, throw_error, ignore_warning);
    png_infop info = png_create_info_struct(png);
    ~read_state_t() { png_destroy_read_struct(&png, &info, nullptr); }
};

struct write_state_t {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, throw_error, ignore_warning);
    png_infop info = png_create_info_struct(png);
    ~write_state_t() { png_destroy_write_struct(&png, &info); }
};

void read_block(png_structp png, png_bytep out, size_t size) {
    auto& in = *static_cast<byte_reader_c*>(png_get_io_ptr(png));
    std::ranges::copy(in.take(size), out);
    if (in.failed()) png_error(png, "truncated");
}

void write_block(png_structp png, png_bytep data, size_t size) {
    if (!static_cast<output_file_c*>(png_get_io_ptr(png))->write(data, size)) png_error(png, "write failed");
}

/// Asks for little-endian samples of at least 8 bits, with no alpha from a transparency chunk.
void request_plain_samples(png_structp png, png_infop info) {
    if (png_get_color_type(png, info) == PNG_COLOR_TYPE_PALETTE) {
        png_set_palette_to_rgb(png);
        png_set_strip_alpha(png);
    } else if (png_get_bit_depth(png, info) < 8) {
        png_set_expand_gray_1_2_4_to_8(png);
    }
    png_set_swap(png);
}

img_c read_image(png_structp png, png_infop info, size_t file_size) {
    png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, nullptr, -1);  // metadata can be a zip bomb
    png_read_info(png, info);
    const u32 width = png_get_image_width(png, info), height = png_get_image_height(png, info);
    if (png_get_rowbytes(png, info) > file_size * deflate_ratio / height) return {};

    request_plain_samples(png, info);
    const int passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);
    const auto component = png_get_bit_depth(png, info) == 16 ? component_type::uint16 : component_type::uint8;
    img_c image(static_cast<int>(width), static_cast<int>(height), make_format(component, png_get_channels(png, info)));
    for (int pass = 0; pass < passes; ++pass) {
        for (int y = 0; y < image.height(); ++y) png_read_row(png, image.pixel(0, y), nullptr);
    }
    png_read_end(png, nullptr);
    return image;
}

void write_image(png_structp png, png_infop info, const img_c& image) {
    constexpr std::array color_types{PNG_COLOR_TYPE_GRAY, PNG_COLOR_TYPE_GRAY_ALPHA, PNG_COLOR_TYPE_RGB,
                                     PNG_COLOR_TYPE_RGB_ALPHA};
    png_set_IHDR(png, info, image.width(), image.height(), 8 * img_c::bytes_per_component(image.format()),
                 color_types[img_c::channel_count(image.format()) - 1], PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_set_swap(png);
    for (int y = 0; y < image.height(); ++y) png_write_row(png, image.pixel(0, y));
    png_write_end(png, info);
}

}  // namespace

img_c decode_png(std::span<const u8> data) try {
    byte_reader_c in(data);
    const read_state_t state;
    if (!state.info) return {};
    png_set_read_fn(state.png, &in, read_block);
    return read_image(state.png, state.info, data.size());
} catch (const std::runtime_error&) {
    return {};
}

bool write_png(const img_c& image, std::wstring_view path) try {
    if (image.format() > pixel_format::rgba16) return false;
    output_file_c out(path);
    const write_state_t state;
    if (!state.info) return false;
    png_set_write_fn(state.png, &out, write_block, [](png_structp) {});
    write_image(state.png, state.info, image);
    return out.close();
} catch (const std::runtime_error&) {
    return false;
}

}  // namespace quillmark::qmkit::sys::img

// Truevision TGA.

#include <algorithm>
#include <limits>

#include "sys/img/codecs/bgr_rows.h"
#include "sys/img/codecs/byte_reader.h"
#include "sys/img/codecs/codecs.h"

namespace quillmark::qmkit::sys::img {

namespace {

namespace image_type {
constexpr u8 color_mapped = 1;
constexpr u8 true_color = 2;
constexpr u8 grey = 3;
constexpr u8 run_length_flag = 8;
}  // namespace image_type

constexpr u8 right_to_left = 0x10;
constexpr u8 top_to_bottom = 0x20;

#pragma pack(push, 1)
struct header_t {
    u8 id_length = 0;
    u8 has_map = 0;
    u8 type = 0;
    u16 map_first = 0;
    u16 map_length = 0;
    u8 map_depth = 0;
    u16 x_origin = 0;
    u16 y_origin = 0;
    u16 width = 0;
    u16 height = 0;
    u8 depth = 0;
    u8 descriptor = 0;
};
#pragma pack(pop)
static_assert(sizeof(header_t) == 18);

int bytes_for(int bits) { return (bits + 7) / 8; }

bool is_supported(const header_t& header) {
    if (header.has_map > 1) return false;
    switch (header.type & ~image_type::run_length_flag) {
    case image_type::color_mapped: return header.depth == 8 && header.has_map && header.map_depth >= 15;
    case image_type::true_color: return header.depth % 8 == 0 && header.depth >= 8 && header.depth <= 32;
    case image_type::grey: return header.depth == 8;
    default: return false;
    }
}

/// Packets may run across the ends of rows. Answers no bytes for damaged data.
std::vector<u8> unpack_runs(byte_reader_c& in, size_t pixel_count, size_t pixel_size) {
    constexpr size_t longest_packet = 128;
    if (pixel_count > in.rest().size() / (1 + pixel_size) * longest_packet) return {};

    std::vector<u8> pixels(pixel_count * pixel_size);
    for (auto out = pixels.begin(); pixel_count > 0;) {
        const u8 packet = in.read<u8>();
        const size_t count = packet % longest_packet + 1;
        const size_t repeats = packet >= longest_packet ? count : 1;
        const auto stored = in.take(count / repeats * pixel_size);
        if (in.failed() || count > pixel_count) return {};
        for (size_t i = 0; i < repeats; ++i) out = std::ranges::copy(stored, out).out;
        pixel_count -= count;
    }
    return pixels;
}

/// Reads pixels or palette entries. Two bytes hold five bits of each colour and one of alpha.
img_c read_pixels(std::span<const u8> data, int width, int height, int pixel_size) {
    img_c stored = read_bgr_rows(data, width, height, pixel_size);
    if (stored.format() != pixel_format::rg8) return stored;

    img_c image(width, height, pixel_format::rgba8);
    u8* out = image.pixels();
    for (int y = 0; y < height; ++y) {
        for (const u16 word : stored.row<u16>(y)) {
            *out++ = word >> 7 & 0xF8;
            *out++ = word >> 2 & 0xF8;
            *out++ = word << 3 & 0xF8;
            *out++ = word & 0x8000 ? 255 : 0;
        }
    }
    return image;
}

void mirror(img_c& image) {
    const int pixel_size = img_c::bytes_per_pixel(image.format());
    for (int y = 0; y < image.height(); ++y) {
        for (int left = 0, right = image.width() - 1; left < right; ++left, --right)
            std::swap_ranges(image.pixel(left, y), image.pixel(left, y) + pixel_size, image.pixel(right, y));
    }
}

}  // namespace

img_c decode_tga(std::span<const u8> data) {
    byte_reader_c in(data);
    const auto header = in.read<header_t>();
    in.skip(header.id_length);
    const auto map = in.take(header.has_map ? header.map_length * bytes_for(header.map_depth) : 0);
    if (in.failed() || !is_supported(header)) return {};

    const int pixel_size = bytes_for(header.depth);
    std::span<const u8> pixels = in.rest();
    std::vector<u8> unpacked;
    if (header.type & image_type::run_length_flag)
        pixels = unpacked = unpack_runs(in, size_t{header.width} * header.height, pixel_size);

    img_c image = read_pixels(pixels, header.width, header.height, pixel_size);
    if ((header.type & ~image_type::run_length_flag) == image_type::color_mapped) {
        const img_c palette = read_pixels(map, header.map_length, 1, bytes_for(header.map_depth));
        image = apply_palette(image, palette, header.map_first);
    }
    if (header.descriptor & right_to_left) mirror(image);
    if (header.descriptor & top_to_bottom) image.flip_vertical();
    return image;
}

bool write_tga(const img_c& image, std::wstring_view path) {
    if (!fits_bgr_rows(image) || std::max(image.width(), image.height()) > std::numeric_limits<u16>::max())
        return false;

    header_t header{.type = image_type::true_color,
                    .width = static_cast<u16>(image.width()),
                    .height = static_cast<u16>(image.height()),
                    .depth = static_cast<u8>(8 * img_c::channel_count(image.format()))};
    if (image.format() == pixel_format::r8) {
        header.has_map = 1;
        header.type = image_type::color_mapped;
        header.map_length = 256;
        header.map_depth = 24;
    }

    output_file_c out(path);
    out.put(header);
    if (header.has_map) write_grey_palette(out, bytes_for(header.map_depth));
    write_bgr_rows(out, image);
    return out.close();
}

}  // namespace quillmark::qmkit::sys::img

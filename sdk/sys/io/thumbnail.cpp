#include "sys/io/thumbnail.h"

#include <algorithm>
#include <array>
#include <map>

namespace quillmark::qmkit::sys {
namespace {

constexpr u8 run_marker = 255;
constexpr size_t longest_run = 255;
constexpr size_t palette_size = 256;

using palette_t = std::array<u8, palette_size * 3>;

bool has_storable_size(const thumbnail_t& picture) {
    return std::min(picture.width, picture.height) >= thumbnail_t::min_side &&
           std::max(picture.width, picture.height) <= thumbnail_t::max_side;
}

bool read_row(typed_io_c& in, const palette_t& palette, size_t width, std::vector<u8>& rgb) {
    for (size_t left = width; left > 0;) {
        u8 index = 0, count = 1;
        if (!in.read_u8(index)) return false;
        if (index == run_marker && !(in.read_u8(count) && in.read_u8(index))) return false;
        for (; count > 0 && left > 0; --count, --left)
            for (size_t channel = 0; channel < 3; ++channel) rgb.push_back(palette[index * 3u + channel]);
    }
    return true;
}

bool write_row(typed_io_c& out, std::span<const u8> indices) {
    for (size_t x = 0; x < indices.size();) {
        const u8 index = indices[x];
        size_t count = 1;
        while (count < longest_run && x + count < indices.size() && indices[x + count] == index) ++count;

        const std::array<u8, 3> run{run_marker, static_cast<u8>(count), index};
        const bool as_run = index == run_marker || count > run.size();
        if (!(as_run ? out.write(run) : out.write(indices.subspan(x, count)))) return false;
        x += count;
    }
    return true;
}

struct indexed_picture_t {
    palette_t palette{};
    std::vector<u8> indices;
};

/// Gives one palette entry, their mean, to the pixels that agree in the bits of `mask` (0xRRGGBB).
/// False when that takes more entries than there are.
bool index_by_mask(std::span<const u8> rgb, u32 mask, indexed_picture_t& result) {
    struct entry_t {
        std::array<u64, 3> sum{};
        u64 pixels = 0;
    };
    std::array<entry_t, palette_size> entries;
    std::map<u32, u8> index_of;

    result.indices.clear();
    for (size_t at = 0; at < rgb.size(); at += 3) {
        const auto color = static_cast<u32>(rgb[at] << 16 | rgb[at + 1] << 8 | rgb[at + 2]);
        const u8 index = index_of.try_emplace(color & mask, static_cast<u8>(index_of.size())).first->second;
        if (index_of.size() > palette_size) return false;
        for (size_t channel = 0; channel < 3; ++channel) entries[index].sum[channel] += rgb[at + channel];
        ++entries[index].pixels;
        result.indices.push_back(index);
    }
    for (size_t at = 0; at < index_of.size() * 3; ++at) {
        const entry_t& entry = entries[at / 3];
        result.palette[at] = static_cast<u8>((entry.sum[at % 3] + entry.pixels / 2) / entry.pixels);
    }
    return true;
}

/// Ignores one low bit more at a time, of blue, red and green in turn, until the colours fit.
indexed_picture_t index_colors(std::span<const u8> rgb) {
    constexpr std::array<u32, 3> lowest_bits{0x000001, 0x010000, 0x000100};
    indexed_picture_t result;
    u32 mask = 0xFFFFFF;
    for (size_t step = 0; !index_by_mask(rgb, mask, result); ++step) mask &= ~(lowest_bits[step % 3] << step / 3);
    return result;
}

}  // namespace

bool read_rle_picture(typed_io_c& in, thumbnail_t& picture) {
    thumbnail_t read;
    palette_t palette;
    if (!in.read_u32(read.width) || !in.read_u32(read.height) || !has_storable_size(read) || !in.read(palette))
        return false;
    for (u32 y = 0; y < read.height; ++y)
        if (!read_row(in, palette, read.width, read.rgb)) return false;
    picture = std::move(read);
    return true;
}

bool write_rle_picture(typed_io_c& out, const thumbnail_t& picture) {
    if (!has_storable_size(picture) || picture.rgb.size() != size_t{picture.width} * picture.height * 3) return false;
    const indexed_picture_t indexed = index_colors(picture.rgb);
    if (!out.write_u32(picture.width) || !out.write_u32(picture.height) || !out.write(indexed.palette)) return false;
    for (size_t y = 0; y < picture.height; ++y)
        if (!write_row(out, std::span(indexed.indices).subspan(y * picture.width, picture.width))) return false;
    return true;
}

}  // namespace quillmark::qmkit::sys

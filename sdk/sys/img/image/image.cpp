#include "sys/img/image.h"

#include <algorithm>
#include <array>
#include <new>
#include <optional>

#include "sys/numeric.h"

namespace quillmark::qmkit::sys {

namespace {

struct format_info_t {
    const char* name = nullptr;
    int channels = 0;
    int pixel_size = 0;
    int block_size = 0;  ///< Of 4 x 4 pixels; only the compressed formats have one.
};

// Indexed by format id.
// clang-format off
constexpr auto formats = std::to_array<format_info_t>({
    {"NONE", 0, 0},
    {"R8", 1, 1},   {"RG8", 2, 2},   {"RGB8", 3, 3},    {"RGBA8", 4, 4},
    {"R16", 1, 2},  {"RG16", 2, 4},  {"RGB16", 3, 6},   {"RGBA16", 4, 8},
    {"R16F", 1, 2}, {"RG16F", 2, 4}, {"RGB16F", 3, 6},  {"RGBA16F", 4, 8},
    {"R32F", 1, 4}, {"RG32F", 2, 8}, {"RGB32F", 3, 12}, {"RGBA32F", 4, 16},
    {"RGBE8", 3, 4}, {nullptr, 3, 4}, {nullptr, 3, 4},
    {"RGB565", 3, 2}, {"RGBA4", 4, 2}, {"RGB10A2", 4, 4}, {nullptr, 1, 0}, {nullptr, 1, 0},
    {"DXT1", 3, 0, 8}, {"DXT3", 4, 0, 16}, {"DXT5", 4, 0, 16}, {"ATI1N", 1, 0, 8}, {"ATI2N", 2, 0, 16},
});
// clang-format on

bool is_known(pixel_format format) { return static_cast<size_t>(format) < formats.size(); }

format_info_t info_of(pixel_format format) {
    return is_known(format) ? formats[static_cast<size_t>(format)] : format_info_t{};
}

bool is_valid(int width, int height, pixel_format format, int layers) {
    return width >= 0 && height >= 0 && layers >= 0 && is_known(format);
}

std::optional<size_t> byte_size(int width, int height, pixel_format format, int layers) {
    constexpr int cube_faces = 6;
    if (!is_valid(width, height, format, layers)) return std::nullopt;
    const format_info_t info = info_of(format);
    return checked_size(width, height, layers == 0 ? cube_faces : layers, std::max(info.pixel_size, info.block_size));
}

}  // namespace

img_c::img_c(int width, int height, pixel_format format, int layers) { create(width, height, format, layers); }

img_c::img_c(int width, int height, pixel_format format, int layers, img::buffer_c pixels) {
    if (byte_size(width, height, format, layers) != pixels.bytes().size()) return;
    format_ = format;
    width_ = width;
    height_ = height;
    layers_ = layers;
    pixel_size_ = static_cast<size_t>(bytes_per_pixel(format));
    buffer_ = std::move(pixels);
    clip_ = bounds();
}

img_c::img_c(const img_c& other) {
    create(other.width_, other.height_, other.format_, other.layers_, false);
    std::ranges::copy(other.bytes(), pixels());
}

img_c::img_c(img_c&& other) noexcept { *this = std::move(other); }

img_c& img_c::operator=(const img_c& other) {
    if (this != &other) *this = img_c(other);
    return *this;
}

img_c& img_c::operator=(img_c&& other) noexcept {
    format_ = std::exchange(other.format_, pixel_format::none);
    width_ = std::exchange(other.width_, 0);
    height_ = std::exchange(other.height_, 0);
    layers_ = std::exchange(other.layers_, 0);
    pixel_size_ = std::exchange(other.pixel_size_, 0);
    buffer_ = std::exchange(other.buffer_, {});
    clip_ = std::exchange(other.clip_, {});
    return *this;
}

u8* img_c::create(int width, int height, pixel_format format, int layers, bool zero_fill) {
    release();
    if (is_valid(width, height, format, layers) && !try_create(width, height, format, layers, zero_fill))
        throw std::bad_alloc();
    return pixels();
}

bool img_c::try_create(int width, int height, pixel_format format, int layers, bool zero_fill) {
    const auto size = byte_size(width, height, format, layers);
    if (!size) return false;
    img::buffer_c buffer(*size, zero_fill);
    if (buffer.bytes().size() != *size) return false;
    *this = img_c(width, height, format, layers, std::move(buffer));
    return true;
}

void img_c::release() { *this = img_c(); }

void img_c::clear_pixels() {
    if (info_of(format_).block_size == 0) std::ranges::fill(bytes(), u8{0});
}

const char* img_c::format_name(pixel_format format) { return info_of(format).name; }

int img_c::channel_count(pixel_format format) { return info_of(format).channels; }

int img_c::bytes_per_pixel(pixel_format format) { return info_of(format).pixel_size; }

int img_c::bytes_per_component(pixel_format format) {
    if (!is_known(format)) return 0;
    return format <= pixel_format::rgba8 ? 1 : format <= pixel_format::rgba16f ? 2 : 4;
}

}  // namespace quillmark::qmkit::sys

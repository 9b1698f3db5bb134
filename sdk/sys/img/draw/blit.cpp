#include <algorithm>
#include <vector>

#include "sys/img/draw/raster.h"
#include "sys/img/theme.h"
#include "sys/numeric.h"

namespace quillmark::qmkit::sys {
namespace {

constexpr u8 multiply(u8 a, u8 b) { return static_cast<u8>(a * b / 255); }

/// The tint, with the opacity as its alpha, once the flags have had their say.
rgba8_c effective_tint(rgba8_c given, u32 flags) {
    using ui::theme;
    if (flags & blit_flag::strong) return with_alpha(rgb8_c::white, saturate_cast<u8>(3 * theme.ghost_alpha));
    if (flags & blit_flag::highlight) return with_alpha(rgb8_c::white, theme.highlight);
    if (flags & blit_flag::shadow) return with_alpha(rgb8_c::black, theme.shade);
    if (flags & blit_flag::faded) return with_alpha(rgb8_c::white, theme.ghost_alpha);
    return given;
}

point_t fitted(point_t size, point_t box) {
    if (size.x <= box.x && size.y <= box.y) return size;
    const i64 by_height = i64{box.y} * size.x;
    const i64 by_width = i64{box.x} * size.y;
    if (by_height <= by_width) return {static_cast<i32>(by_height / size.y), box.y};
    return {box.x, static_cast<i32>(by_width / size.x)};
}

template <bool HasAlpha, bool Tinted, bool Faded>
void compose_run(u8* target, int target_step, std::span<const u8> source, rgba8_c tint) {
    for (const u8* in = source.data(); in != source.data() + source.size(); in += HasAlpha ? 4 : 3) {
        rgb8_c color{in[0], in[1], in[2]};
        if constexpr (Tinted) color = {multiply(color.r, tint.r), multiply(color.g, tint.g), multiply(color.b, tint.b)};
        u8 opacity = HasAlpha ? in[3] : 255;
        if constexpr (Faded) opacity = multiply(opacity, tint.a);

        auto& out = *reinterpret_cast<rgb8_c*>(target);
        out = HasAlpha || Faded ? blend(out, color, opacity) : color;
        target += target_step;
    }
}

/// The loop that does no more for a pixel than this source and tint need.
auto choose_composer(const img_c& source, rgba8_c tint) {
    static constexpr decltype(&compose_run<false, false, false>) composers[2][2][2] = {
        {{compose_run<false, false, false>, compose_run<false, false, true>},
         {compose_run<false, true, false>, compose_run<false, true, true>}},
        {{compose_run<true, false, false>, compose_run<true, false, true>},
         {compose_run<true, true, false>, compose_run<true, true, true>}},
    };
    return composers[source.format() == pixel_format::rgba8][tint.rgb() != rgb8_c::white][tint.a != 255];
}

/// The rows of a part of an image as they are at another size, cut to a range of columns.
class scaled_rows_c {
public:
    scaled_rows_c(const img_c& source, const rect_t& part, point_t size, int first_column, int columns)
        : source_(source), part_(part), size_(size), first_column_(first_column), columns_(columns) {}

    /// Valid until the next call.
    std::span<const u8> row(int y) {
        const size_t step = img_c::bytes_per_pixel(source_.format());
        if (size_ == part_.size()) return {source_.pixel(part_.x0 + first_column_, part_.y0 + y), columns_ * step};

        samples_.resize(columns_ * step);
        img_c::footprint_t area{0, top_of(y), left_of(first_column_), top_of(y + 1)};
        for (int i = 0; i < columns_; ++i) {
            area.x0 = area.x1;
            area.x1 = left_of(first_column_ + i + 1);
            source_.sample_area(&samples_[i * step], area);
        }
        return samples_;
    }

private:
    static constexpr i64 one = 1 << 16;

    i64 left_of(int x) const { return one * x * part_.width() / size_.x + one * part_.x0; }
    i64 top_of(int y) const { return one * y * part_.height() / size_.y + one * part_.y0; }

    const img_c& source_;
    rect_t part_;
    point_t size_;
    int first_column_;
    int columns_;
    std::vector<u8> samples_;
};

}  // namespace

void img_c::blit(int x, int y, int width, int height, const img_c& source, rgb8_c tint, u8 alpha,
                 std::optional<rect_t> part, u32 flags) {
    const rect_t from = intersect(part.value_or(source.bounds()), source.bounds());
    if (!img::is_rgb8_or_rgba8(*this) || !img::is_rgb8_or_rgba8(source)) return;
    if (width < 1 || height < 1 || from.empty()) return;

    const point_t size = flags & blit_flag::fit ? fitted(from.size(), {width, height}) : point_t{width, height};
    const i64 left = i64{x} - (flags & blit_flag::center_x ? size.x / 2 : 0);
    const i64 top = i64{y} - (flags & blit_flag::center_y ? size.y / 2 : 0);
    const rect_t visible = img::clipped(*this, left, top, left + size.x, top + size.y);
    if (visible.empty()) return;

    const rgba8_c paint = effective_tint(with_alpha(tint, alpha), flags);
    const auto compose = choose_composer(source, paint);
    scaled_rows_c rows(source, from, size, static_cast<int>(visible.x0 - left), visible.width());
    for (int row = visible.y0; row < visible.y1; ++row) {
        compose(pixel(visible.x0, row), bytes_per_pixel(format_), rows.row(static_cast<int>(row - top)), paint);
    }
}

void img_c::blit_at(int x, int y, const img_c& source, u32 flags) { blit_tinted(x, y, source, rgb8_c::white, flags); }

void img_c::blit_tinted(int x, int y, const img_c& source, rgb8_c tint, u32 flags) {
    blit_tinted_rect(x, y, source, tint, source.bounds(), flags);
}

void img_c::blit_tinted_rect(int x, int y, const img_c& source, rgb8_c tint, const rect_t& part, u32 flags) {
    blit(x, y, part.width(), part.height(), source, tint, 255, part, flags);
}

void img_c::blit_scaled(int x, int y, int width, int height, const img_c& source, u32 flags) {
    blit_scaled_tinted(x, y, width, height, source, rgba8_c::white, flags);
}

void img_c::blit_scaled_tinted(int x, int y, int width, int height, const img_c& source, rgba8_c tint, u32 flags) {
    blit(x, y, width, height, source, tint.rgb(), tint.a, {}, flags);
}

void img_c::blit_scaled_rect(int x, int y, int width, int height, const img_c& source, const rect_t& part, u32 flags) {
    blit(x, y, width, height, source, rgb8_c::white, 255, part, flags);
}

}  // namespace quillmark::qmkit::sys

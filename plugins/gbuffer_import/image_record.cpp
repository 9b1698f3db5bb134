#include "plugins/gbuffer_import/image_record.h"

#include <algorithm>
#include <string>

#include "plugins/gbuffer_import/layers.h"
#include "sys/io/file.h"

namespace quillmark::Vph {
namespace {

constexpr ps::fixed_t pixels_per_inch = 72 * ps::fixed_one;
constexpr i32 black_matting = 1;

/// False when the size needs 32-bit coordinates and the host has none.
bool set_image_rect(ps::format_record_t& record, sys::point_t size) {
    const ps::rect32_t rect{0, 0, size.y, size.x};
    record.plugin_uses_32_bits = record.host_supports_32_bits;
    if (record.plugin_uses_32_bits) {
        record.image_size32 = {size.y, size.x};
        record.rect32 = rect;
        return true;
    }
    record.rect = ps::to_rect16(rect);
    record.image_size = {record.rect.bottom, record.rect.right};
    return ps::to_rect32(record.rect) == rect;
}

}  // namespace

sys::wstring_c existing_path(const ps::format_record_t& record) {
    if (const ps::file_spec_t* spec = record.file_spec) {
        sys::wstring_c path = sys::widen({spec->path, spec->length});
        if (sys::file_exists(path)) return path;
    }
    // What is too long for the 8-bit path, or lies beyond Latin-1, is whole only here.
    if (const ps::wide_file_spec_t* spec = record.wide_file_spec; spec && spec->path) {
        sys::wstring_c path;
        for (const char16_t unit : std::u16string_view(spec->path)) path += static_cast<wchar_t>(unit);
        if (sys::file_exists(path)) return path;
    }
    return {};
}

sys::point_t fit_size(sys::point_t size, sys::point_t box) {
    if (size.x <= box.x && size.y <= box.y) return size;
    const auto scaled = [](i64 side, i64 to, i64 from) { return static_cast<i32>(std::max<i64>(side * to / from, 1)); };
    if (i64{box.y} * size.x > i64{box.x} * size.y) return {box.x, scaled(size.y, box.x, size.x)};
    return {scaled(size.x, box.y, size.y), box.y};
}

bool describe_image(ps::format_record_t& record, sys::point_t size, sys::pixel_format format) {
    const int sample_bytes = sys::img_c::bytes_per_component(format);
    const auto planes = static_cast<i16>(sys::img_c::channel_count(format));
    const i64 row_bytes = i64{size.x} * planes * sample_bytes;

    // Floats too are announced as "48-bit" RGB; the host goes by the depth.
    record.image_mode = sample_bytes == 4 ? ps::image_mode_t::rgb48 : ps::image_mode_t::rgb;
    record.depth = static_cast<i16>(8 * sample_bytes);
    record.horizontal_resolution = record.vertical_resolution = pixels_per_inch;

    record.planes = planes;
    record.lo_plane = 0;
    record.hi_plane = static_cast<i16>(planes - 1);
    for (i16 plane = 0; plane < i16{slot::count}; ++plane) record.plane_map[plane] = plane;
    record.plane_bytes = sample_bytes;
    record.column_bytes = static_cast<i16>(planes * sample_bytes);
    record.row_bytes = static_cast<i32>(row_bytes);
    return std::in_range<i32>(row_bytes) && set_image_rect(record, size);
}

void describe_layers(ps::format_record_t& record, size_t count) {
    record.max_value = ps::full_scale_16;
    record.transparency_plane = slot::alpha;
    record.transparency_matting = black_matting;
    record.layer_data = static_cast<i32>(count);
    record.layer_visible = true;
    record.blend_mode = ps::blend_normal;
}

}  // namespace quillmark::Vph

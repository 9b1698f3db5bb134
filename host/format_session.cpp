#include "host/format_session.h"

#include <limits>
#include <new>

#include "host/callback.h"

namespace quillmark::qmkit::host {
namespace {

using ps::format_selector_t;
using ps::result_t;

std::wstring text_of(const char16_t* name) {
    const std::u16string_view units = name ? name : u"";
    return {units.begin(), units.end()};
}

}  // namespace

format_session_c::format_session_c(ps::entry_t entry, registry_t& registry, std::wstring_view path)
    : session_c(entry, registry), path_(path.begin(), path.end()) {
    file_spec.length = static_cast<u8>(std::min(path.size(), sizeof file_spec.path));
    std::ranges::transform(path.substr(0, file_spec.length), file_spec.path,
                           [](wchar_t unit) { return unit < 256 ? static_cast<char>(unit) : '?'; });

    offer_services(record);
    record.advance_state = callback<&format_session_c::advance_state>;
    record.file_spec = &file_spec;
    record.wide_file_spec = &wide_file_spec_;
    record.max_data = std::numeric_limits<i32>::max();
    record.host_supports_32_bits = true;
}

result_t format_session_c::call(format_selector_t selector) {
    serving<format_session_c> = this;
    const result_t result = enter(static_cast<i16>(selector), &record);
    if (on_answered) on_answered(selector, record);
    return result;
}

result_t format_session_c::read_layer(i32 index) {
    record.layer_data = index;
    if (const result_t result = call(format_selector_t::read_layer_start); result != result_t::ok) return result;
    const result_t read = read_pixels(format_selector_t::read_layer_continue);
    const result_t finished = call(format_selector_t::read_layer_finish);
    if (read != result_t::ok) return read;

    const char16_t* name = record.layer_name;
    ledger.expect(name && record.blend_mode != 0, "a layer has no name or no blend mode");
    names_.push_back(name);
    layers_.push_back({text_of(name), record.layer_visible != 0, std::move(picture_)});
    return finished;
}

result_t format_session_c::run() {
    layers_.clear();
    names_.clear();
    record.layer_data = 0;
    for (const auto selector : {format_selector_t::read_prepare, format_selector_t::read_start})
        if (const result_t result = call(selector); result != result_t::ok) return result;

    const result_t read = read_image();
    for (size_t i = 0; i < names_.size(); ++i)
        ledger.expect(text_of(names_[i]) == layers_[i].name, "a layer's name did not last until the end");
    const result_t finished = call(format_selector_t::read_finish);
    return read != result_t::ok ? read : finished;
}

result_t format_session_c::read_image() {
    const i32 layer_count = record.layer_data;
    if (layer_count <= 0) {
        const result_t result = read_pixels(format_selector_t::read_continue);
        if (result == result_t::ok) layers_.push_back({.picture = std::move(picture_)});
        return result;
    }
    for (i32 index = 0; index < layer_count; ++index)
        if (const result_t result = read_layer(index); result != result_t::ok) return result;
    return result_t::ok;
}

result_t format_session_c::read_pixels(format_selector_t selector) {
    result_t result = begin_picture();
    const i64 samples = i64{picture_.width()} * picture_.height() * picture_.planes();
    // A module hands its pixels over through `advance_state`, or leaves them in the record and is called again.
    for (i64 rounds = 0; result == result_t::ok; ++rounds) {
        if (!ledger.expect(rounds <= samples, "the module never stops handing pixels over"))
            return result_t::bad_parameters;
        result = call(selector);
        if (result != result_t::ok || !record.data) break;
        result = advance_state();
    }
    if (result == result_t::ok) ledger.expect(samples_received_ >= samples, "part of a layer never arrived");
    return result;
}

result_t format_session_c::begin_picture() try {
    const ps::point32_t size =
        uses_32_bits() ? record.image_size32 : ps::point32_t{record.image_size.v, record.image_size.h};
    const bool sound =
        size.v >= 0 && size.h >= 0 && (record.planes == 3 || record.planes == 4) &&
        (record.depth == 8 || record.depth == 32 || (record.depth == 16 && record.max_value == ps::full_scale_16));
    if (!ledger.expect(sound, "the image's size, planes or depth make no sense")) return result_t::bad_parameters;
    picture_ = picture_c(size.h, size.v, record.planes, record.depth);
    samples_received_ = 0;
    return result_t::ok;
} catch (const std::bad_alloc&) {
    return result_t::no_memory;
}

bool format_session_c::describes_pixels(ps::rect32_t rect) {
    if (!ledger.expect(picture_.contains(rect), "a rectangle outside the image was handed over")) return false;
    if (!ledger.expect(
            record.lo_plane >= 0 && record.lo_plane <= record.hi_plane && record.hi_plane < picture_.planes(),
            "planes that the image lacks were handed over"))
        return false;
    u32 mapped = 0;
    for (i32 plane = record.lo_plane; plane <= record.hi_plane; ++plane) {
        const i32 target = record.plane_map[plane];
        if (!ledger.expect(target >= 0 && target < picture_.planes() && !(mapped >> target & 1),
                           "the plane map is not set"))
            return false;
        mapped |= 1u << target;
    }
    return ledger.expect(record.data && record.column_bytes > 0 && record.plane_bytes >= 0 &&
                             record.row_bytes >= i64{record.column_bytes} * rect.width(),
                         "pixels were handed over without data or with strides that overlap");
}

result_t format_session_c::advance_state() {
    if (!ledger.grants(service_t::advance_state)) return result_t::cannot_open;
    const ps::rect32_t rect = uses_32_bits() ? record.rect32 : ps::to_rect32(record.rect);
    if (rect.empty()) return result_t::ok;
    if (!describes_pixels(rect)) return result_t::bad_parameters;

    const auto width = static_cast<size_t>(rect.width());
    const auto step = static_cast<size_t>(record.column_bytes);
    const size_t sample = picture_.sample_bytes();
    for (i32 plane = record.lo_plane, run = 1; plane <= record.hi_plane; plane += run) {
        // Planes that lie side by side at both ends are copied as one.
        for (run = 1; plane + run <= record.hi_plane && static_cast<size_t>(record.plane_bytes) == sample; ++run)
            if (record.plane_map[plane + run] != record.plane_map[plane] + run) break;
        const std::byte* from =
            static_cast<const std::byte*>(record.data) + i64{plane - record.lo_plane} * record.plane_bytes;
        for (i32 y = rect.top; y < rect.bottom; ++y, from += record.row_bytes)
            copy_runs(picture_.at(rect.left, y, record.plane_map[plane]), picture_.pixel_bytes(), from, step,
                      sample * static_cast<size_t>(run), width);
        samples_received_ += i64{rect.width()} * rect.height() * run;
    }
    return result_t::ok;
}

}  // namespace quillmark::qmkit::host

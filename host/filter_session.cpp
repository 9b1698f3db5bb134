#include "host/filter_session.h"

#include <limits>
#include <new>

#include "host/callback.h"

namespace quillmark::qmkit::host {
namespace {

using ps::filter_selector_t;
using ps::result_t;

constexpr i16 tile_size = 256;

ps::image_mode_t rgb_mode(i32 depth) {
    return depth == 32 ? ps::image_mode_t::rgb96 : depth == 16 ? ps::image_mode_t::rgb48 : ps::image_mode_t::rgb;
}

ps::rect32_t bounding_box(const picture_c& mask) {
    ps::rect32_t box{mask.height(), mask.width(), 0, 0};
    for (i32 y = 0; y < mask.height(); ++y)
        for (i32 x = 0; x < mask.width(); ++x)
            if (*mask.at(x, y) != std::byte{0})
                box = {std::min(box.top, y), std::min(box.left, x), y + 1, std::max(box.right, x + 1)};
    return box.empty() ? ps::rect32_t{} : box;
}

}  // namespace

filter_session_c::filter_session_c(ps::entry_t entry, registry_t& registry, picture_c picture)
    : session_c(entry, registry), input_(std::move(picture)), output_(input_) {
    offer_services(record);
    record.advance_state = callback<&filter_session_c::advance_state>;
    record.display_pixels = callback<&filter_session_c::display_pixels>;
    record.big_document = &big_document_;
    record.max_space = record.buffer_space = std::numeric_limits<i32>::max();
    record.in_tile_width = record.in_tile_height = record.out_tile_width = record.out_tile_height = tile_size;
    record.input_rate = record.mask_rate = ps::fixed_one;

    record.image_mode = rgb_mode(input_.depth());
    record.depth = input_.depth();
    record.planes = static_cast<i16>(input_.planes());
    record.filter_case = input_.planes() > 3 ? ps::filter_case_t::transparent : ps::filter_case_t::flat;
    big_document_.image_size = big_document_.whole_size = {input_.height(), input_.width()};
    record.image_size = record.whole_size = {static_cast<i16>(input_.height()), static_cast<i16>(input_.width())};
    set_filter_rect(input_.bounds());
}

bool filter_session_c::select(picture_c mask) {
    mask_ = std::move(mask);
    record.have_mask = true;
    record.filter_case =
        input_.planes() > 3 ? ps::filter_case_t::transparent_selection : ps::filter_case_t::flat_selection;
    set_filter_rect(bounding_box(mask_));
    return !big_document_.filter_rect.empty();
}

result_t filter_session_c::call(filter_selector_t selector) {
    serving<filter_session_c> = this;
    const result_t result = enter(static_cast<i16>(selector), &record);
    take_output();
    return result;
}

result_t filter_session_c::run() {
    for (const auto selector : {filter_selector_t::parameters, filter_selector_t::prepare, filter_selector_t::start})
        if (const result_t result = call(selector); result != result_t::ok) return result;
    const result_t resumed = resume();
    const result_t finished = call(filter_selector_t::finish);
    return resumed != result_t::ok ? resumed : finished;
}

void filter_session_c::set_filter_rect(ps::rect32_t rect) {
    big_document_.filter_rect = rect;
    record.filter_rect = ps::to_rect16(rect);
}

filter_session_c::request_t filter_session_c::request() const {
    if (record.big_document && big_document_.plugin_uses_32_bits)
        return {big_document_.in_rect, big_document_.out_rect, big_document_.mask_rect};
    return {ps::to_rect32(record.in_rect), ps::to_rect32(record.out_rect), ps::to_rect32(record.mask_rect)};
}

bool filter_session_c::wants_more() const {
    const request_t wanted = request();
    return !wanted.in.empty() || !wanted.out.empty() || !wanted.mask.empty();
}

result_t filter_session_c::resume() {
    // No filter needs more rounds than the picture has pixels.
    for (i64 rounds = i64{input_.width()} * input_.height(); wants_more(); --rounds) {
        if (!ledger.expect(rounds >= 0, "the filter never stops asking for pixels")) return result_t::bad_parameters;
        if (const result_t result = advance_state(); result != result_t::ok) return result;
        if (const result_t result = call(filter_selector_t::resume); result != result_t::ok) return result;
    }
    return result_t::ok;
}

void filter_session_c::take_output() {
    ledger.expect(!out_tile_.lead_touched(), "output was written before the first row");
    ledger.expect(!out_tile_.padding_touched(), "output was written past the end of a row");
    out_tile_.commit(output_);
    out_tile_.clear();
    record.in_data = record.out_data = nullptr;
    record.mask_data = nullptr;
}

bool filter_session_c::serve(tile_c& tile, const picture_c& picture, ps::rect32_t rect, i32 lo_plane, i32 hi_plane,
                             tile_layout_t layout) {
    tile.clear();
    if (rect.empty()) return true;
    if (!ledger.expect(picture.contains(rect), "a rectangle outside the image was asked for")) return false;
    if (!ledger.expect(lo_plane >= 0 && lo_plane <= hi_plane && hi_plane < picture.planes(),
                       "planes that the image lacks were asked for"))
        return false;
    tile.fetch(picture, rect, lo_plane, hi_plane, layout);
    return true;
}

result_t filter_session_c::advance_state() try {
    take_output();
    if (!ledger.grants(service_t::advance_state)) return result_t::cannot_open;

    const request_t wanted = request();
    const bool served =
        ledger.expect(record.input_rate == ps::fixed_one, "input was asked for at a rate other than 1") &&
        serve(in_tile_, input_, wanted.in, record.in_lo_plane, record.in_hi_plane, input_layout) &&
        serve(mask_tile_, mask_, record.have_mask ? wanted.mask : ps::rect32_t{}, 0, 0) &&
        serve(out_tile_, output_, wanted.out, record.out_lo_plane, record.out_hi_plane, output_layout);
    if (!served) return result_t::bad_parameters;

    record.in_data = in_tile_.data();
    record.in_row_bytes = in_tile_.row_bytes();
    record.in_column_bytes = in_tile_.column_bytes();
    record.out_data = out_tile_.data();
    record.out_row_bytes = out_tile_.row_bytes();
    record.out_column_bytes = out_tile_.column_bytes();
    record.in_plane_bytes = record.out_plane_bytes = input_.depth() / 8;
    record.mask_data = reinterpret_cast<const u8*>(mask_tile_.data());
    record.mask_row_bytes = mask_tile_.row_bytes();
    if (on_served) on_served(record);
    return result_t::ok;
} catch (const std::bad_alloc&) {
    out_tile_.clear();
    return result_t::no_memory;
}

result_t filter_session_c::display_pixels(const ps::pixel_map_t* map, const ps::rect32_t* source, i32 row, i32 column,
                                          void* device_context) {
    const bool drawable = map->version >= 1 && map->base &&
                          map->image_mode == static_cast<i32>(ps::image_mode_t::rgb) && !source->empty() &&
                          source->left >= map->bounds.left && source->top >= map->bounds.top &&
                          source->right <= map->bounds.right && source->bottom <= map->bounds.bottom;
    if (!ledger.expect(drawable, "a pixel map was given that cannot be drawn")) return result_t::bad_parameters;
    if (!ledger.grants(service_t::display_pixels)) return result_t::no_memory;

    picture_c shown(source->width(), source->height(), 3, 8);
    const std::byte* corner = static_cast<const std::byte*>(map->base) +
                              i64{source->top - map->bounds.top} * map->row_bytes +
                              i64{source->left - map->bounds.left} * map->column_bytes;
    for (i32 y = 0; y < shown.height(); ++y)
        for (i32 plane = 0; plane < 3; ++plane)
            copy_runs(shown.at(0, y, plane), 3, corner + i64{y} * map->row_bytes + i64{plane} * map->plane_bytes,
                      static_cast<size_t>(map->column_bytes), 1, static_cast<size_t>(shown.width()));
    if (on_display) on_display(shown, {row, column}, device_context);
    return result_t::ok;
}

void filter_session_c::dispose_kept_handles() {
    if (record.parameters) memory.dispose_handle(record.parameters);
    if (data) memory.dispose_handle(reinterpret_cast<ps::handle_t>(data));
    record.parameters = nullptr;
    data = 0;
}

}  // namespace quillmark::qmkit::host

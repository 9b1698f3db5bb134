#include "plugins/tonemap/win32/preview_area.h"

#include "plugins/tonemap/win32/information_page.h"
#include "sys/sysinfo.h"

namespace quillmark::Vph {
namespace {

constexpr i32 least_main_limit = 480;
constexpr i32 preset_limit = 120;
/// Of the screen's height, this much stays free for the task bar and some air.
constexpr i32 screen_margin = 80;
constexpr i32 frame_distance = 2;

void note_result(ui_state_t& state, ps::result_t result) {
    if (result == ps::result_t::no_memory) throw std::bad_alloc();
    state.host_failed |= result != ps::result_t::ok;
}

/// Rounded up.
u64 milliseconds_since(u64 start) {
    const u64 ticks = std::max(sys::cpu_cycles(), start) - start, rate = sys::ticks_per_second();
    return (ticks * 1000 + rate - 1) / rate;
}

}  // namespace

void prepare_previews(ui_state_t& state) {
    const HWND dialog = state.dialog;
    const i32 other_parts = window_rect(dialog).height() - control_rect(dialog, IDC_PREVIEW).height();
    const i32 limit = std::max(screen_of(dialog).height() - other_parts - screen_margin, least_main_limit);
    note_result(state, size_previews(state.call, limit, scale_for_dpi(dialog, preset_limit)));
    if (!state.host_failed) note_result(state, compute_preview(state.call, plane_flag::main_preview, state.statistics));
}

void update_preview(ui_state_t& state, HWND window, i32 area_id) {
    if (state.host_failed) return;
    const bool is_main = area_id == IDC_PREVIEW;

    // While a slider is dragged the queue is never idle, so the controls would not get to show their new values.
    RedrawWindow(window, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);

    const u64 start = sys::cpu_cycles();
    note_result(state,
                compute_preview(state.call, is_main ? main_preview_flags : preset_preview_flags, state.statistics));
    const u64 elapsed_ms = milliseconds_since(start);

    const RECT area = to_native(control_rect(window, area_id).inset(-2 * frame_distance));
    InvalidateRect(window, &area, FALSE);
    UpdateWindow(window);
    if (is_main) show_update(state, elapsed_ms);
}

void paint_preview(const ui_state_t& state, HWND window, i32 area_id) {
    const painting_c painting(window);
    const preview_t& preview = area_id == IDC_PREVIEW ? state.call.buffers->main : state.call.buffers->preset;
    const ps::display_proc_t display_pixels = state.call.record.display_pixels;
    if (state.host_failed || !preview.display.data || !display_pixels) return;

    const sys::rect_t area = control_rect(window, area_id);
    const sys::point_t size = preview.work.size;
    const sys::point_t corner = {(area.x0 + area.x1 - size.x) >> 1, (area.y0 + area.y1 - size.y) >> 1};
    const RECT frame = to_native(sys::rect_t::at(corner, size).inset(-frame_distance));
    FrameRect(painting.dc(), &frame, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));

    const ps::pixel_map_t map = {.version = 1,
                                 .bounds = {0, 0, size.y, size.x},
                                 .image_mode = static_cast<i32>(ps::image_mode_t::rgb),
                                 .row_bytes = size.x,
                                 .column_bytes = 1,
                                 .plane_bytes = size.x * size.y,
                                 .base = preview.display.data};
    display_pixels(&map, &map.bounds, corner.y, corner.x, painting.dc());
}

}  // namespace quillmark::Vph

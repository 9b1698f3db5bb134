#include "plugins/tonemap/win32/information_page.h"

#include "sys/text/format.h"
#include "sys/ui/os.h"

namespace quillmark::Vph {
namespace {

constexpr sys::point_t histogram_position = {17, 10};

struct status_t {
    const char* text;
    i32 icon;
};

status_t status_of(const input_info_t& input) {
    if (input.format == sys::pixel_format::none) return {"Bad format", IDI_LDR};
    if (component_of(input.format) != sys::component_type::real32) return {"Image is LDR", IDI_LDR};
    if (input.max_luminance <= 1) return {"Max luminance <= 1", IDI_DIM};
    return {"", IDI_HDR};
}

void set_text(HWND page, i32 id, const sys::string_c& text) { SetDlgItemTextA(page, id, text.c_str()); }

void describe_input(HWND page, const input_info_t& input) {
    const status_t status = status_of(input);
    const HICON icon = LoadIconW(module_handle(), MAKEINTRESOURCEW(status.icon));
    SendDlgItemMessageW(page, IDC_STATUS_ICON, STM_SETICON, reinterpret_cast<WPARAM>(icon), 0);
    set_text(page, IDC_STATUS, status.text);
    set_text(page, IDC_FORMAT,
             input.format == sys::pixel_format::none
                 ? "Format = Not supported"
                 : sys::format("Format = FMT_%s", sys::img_c::format_name(input.format)));
    set_text(page, IDC_MIN_LUMINANCE, sys::format("Min luminance = %.2f", input.min_luminance));
    set_text(page, IDC_MAX_LUMINANCE, sys::format("Max luminance = %.2f", input.max_luminance));
}

void paint_histograms(HWND page, const histograms_t& histograms) {
    const painting_c painting(page);
    const auto scaled = [&](sys::point_t p) {
        return sys::point_t{scale_for_dpi(page, p.x), scale_for_dpi(page, p.y)};
    };

    sys::img_c image = draw_histograms(histograms);
    image.swap_channels(0, 2);  // The screen takes blue first.

    // The page's width follows its font, which may grow less than the resolution does.
    const sys::point_t corner = scaled(histogram_position), size = image.bounds().size();
    const i32 width = std::min(scaled(size).x, window_rect(page).width() - 2 * corner.x);
    sys::ui::os_blit_rgb(painting.dc(), image.bytes(), {width, scaled(size).y}, size, corner);
}

}  // namespace

void information_page_proc(ui_state_t& state, const message_t& message) {
    if (message.code == WM_INITDIALOG) describe_input(message.window, state.statistics.input);
    if (message.code == WM_PAINT) paint_histograms(message.window, state.statistics.histograms);
}

void show_update(const ui_state_t& state, u64 elapsed_ms) {
    const HWND page = state.information_page();
    InvalidateRect(page, nullptr, FALSE);
    UpdateWindow(page);
    set_text(page, IDC_UPDATE_TIME, sys::format("Update time = %dms", elapsed_ms));
}

}  // namespace quillmark::Vph

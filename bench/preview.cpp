// How soon the filter's dialog follows a slider, on a 3840 x 2160 image with the default settings.
#include <windows.h>
// After windows.h, which it needs.
#include <commctrl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <utility>

#include "host/filter_session.h"
#include "host/win32/module.h"
#include "host/win32/screen.h"
#include "plugins/tonemap/win32/resource_ids.h"

using namespace quillmark::qmkit;

namespace {

constexpr double budget_ms = 50;
constexpr int moves = 41;
constexpr int iso_trackbar = 1609;

std::chrono::steady_clock::time_point start;
ps::rect32_t preview_bounds;
double median_ms = budget_ms + 1;

double lap_ms() {
    const auto before = std::exchange(start, std::chrono::steady_clock::now());
    return std::chrono::duration<double, std::milli>(start - before).count();
}

HWND visible_page(HWND dialog, int tabs_id) {
    return ChildWindowFromPointEx(GetDlgItem(dialog, tabs_id), {100, 100}, CWP_SKIPINVISIBLE);
}

void CALLBACK move_slider(HWND, UINT, UINT_PTR timer, DWORD) {
    const HWND dialog = GetActiveWindow();
    if (preview_bounds.empty()) return;
    KillTimer(nullptr, timer);
    std::printf("opening, with a preview of %d x %d: %.0f ms\n", preview_bounds.width(), preview_bounds.height(),
                lap_ms());

    const HWND trackbar = GetDlgItem(visible_page(dialog, IDC_PARAMETER_TABS), iso_trackbar);
    std::vector<double> painted, reported;
    for (int move = 0; move < moves; ++move) {
        lap_ms();
        SendMessageW(trackbar, WM_KEYDOWN, move % 2 ? VK_PRIOR : VK_NEXT, 0);
        painted.push_back(lap_ms());

        char text[64] = {};
        GetDlgItemTextA(visible_page(dialog, IDC_INFORMATION_TABS), IDC_UPDATE_TIME, text, sizeof text);
        std::sscanf(text, "Update time = %lf", &reported.emplace_back());
    }
    std::ranges::sort(painted);
    std::ranges::sort(reported);
    median_ms = painted[moves / 2];
    std::printf("\"Update time\":           median %5.1f ms, worst %5.1f\n", reported[moves / 2], reported.back());
    std::printf("until painted (at most %.0f): median %5.1f ms, worst %5.1f\n", budget_ms, median_ms, painted.back());
    EndDialog(dialog, IDCANCEL);
}

host::picture_c hdr_ramps() {
    host::picture_c picture(3840, 2160, 3, 32);
    for (i32 y = 0; y < picture.height(); ++y)
        for (i32 x = 0; x < picture.width(); ++x)
            for (i32 c = 0; c < 3; ++c) picture.set_sample(x, y, c, static_cast<float>((x + c * y) % 1999) / 500);
    return picture;
}

}  // namespace

int main() {
    const auto filter = host::module_c::load(host::module_c::beside_program(std::wstring(L"../") + host::filter_file));
    host::registry_t registry;
    host::filter_session_c session(filter.value().entry(), registry, hdr_ramps());
    session.memory.poisons = false;
    session.on_display = [](const host::picture_c& shown, ps::point32_t position, void* device_context) {
        preview_bounds = shown.bounds();
        host::draw_picture(32, shown, position, device_context);
    };

    SetTimer(nullptr, 0, USER_TIMER_MINIMUM, move_slider);
    lap_ms();
    session.run();
    return median_ms <= budget_ms ? 0 : 1;
}

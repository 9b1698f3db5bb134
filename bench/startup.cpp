// How long the host waits for the SDK when it loads a plug-in, and what the first texts and the first icon cost.
#include <chrono>
#include <cstdio>

#include "sys/app/startup.h"
#include "sys/img/image.h"
#include "sys/img/stock_icon.h"
#include "sys/sysinfo.h"

using namespace quillmark::qmkit::sys;

namespace {

double report(const char* what, auto work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    std::printf("%-32s %7.2f ms\n", what, ms);
    return ms;
}

}  // namespace

int main() {
    constexpr double budget_ms = 50;
    img_c image(200, 20, pixel_format::rgb8);
    report("counter calibration", sysinfo_init);
    const double startup_ms = report("rest of start-up (at most 50)", [] { startup(nullptr, nullptr); });
    report("first Latin-1 text", [&] { image.draw_text(0, 0, L"Tone mapping"); });
    report("the same text again", [&] { image.draw_text(0, 0, L"Tone mapping"); });
    report("first text beyond Latin-1", [&] { image.draw_text(0, 0, L"\x4E2D"); });
    report("first stock icon", [&] { ui::get_stock_icon(image, "CONFIG"); });
    shutdown();
    return startup_ms <= budget_ms ? 0 : 1;
}

// The real filter module with every stage off on 3840 x 2160 at 8, 16 and 32 bits: reading the host's pixels into
// planes and writing them back tile by tile, with and without the time that the host takes to serve them.

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>

#include "host/filter_session.h"
#include "host/win32/module.h"
#include "sys/ids.h"

using namespace quillmark;
using namespace quillmark::qmkit;

namespace {

using clock_type = std::chrono::steady_clock;

constexpr i32 width = 3840, height = 2160;
constexpr int rounds = 9;

ps::result_t (*host_advance_state)() = nullptr;
clock_type::duration serving{};

/// The host's own advanceState, timed.
ps::result_t timed_advance_state() {
    const auto start = clock_type::now();
    const ps::result_t result = host_advance_state();
    serving += clock_type::now() - start;
    return result;
}

double milliseconds(clock_type::duration duration) {
    return std::chrono::duration<double, std::milli>(duration).count();
}

host::picture_c test_picture(i32 depth) {
    host::picture_c picture(width, height, 3, depth);
    for (i32 y = 0; y < height; ++y)
        for (i32 x = 0; x < width; ++x)
            for (i32 plane = 0; plane < 3; ++plane)
                picture.set_sample(x, y, plane, static_cast<float>((x + 3 * y + 5 * plane) % 251) / 250);
    return picture;
}

}  // namespace

int main() {
    const auto filter = host::module_c::load(host::module_c::beside_program(std::wstring(L"../") + host::filter_file));
    if (!filter) return 1;
    host::descriptor_t no_stage;
    for (const u32 id : {attr::noise_despeckle_use, attr::lens_fringe_use, attr::lens_bloom_use, attr::lens_glare_use,
                         attr::lens_vignetting_use, attr::noise_grain_use, attr::tmap_use, attr::details_sharpen_use})
        no_stage[id] = false;

    for (const i32 depth : {8, 16, 32}) {
        // As in the filter's benchmark, the host keeps its memory from run to run.
        host::registry_t registry;
        host::filter_session_c session(filter->entry(), registry, test_picture(depth));
        session.memory.poisons = false;
        session.memory.recycles = true;
        host_advance_state = session.record.advance_state;
        session.record.advance_state = timed_advance_state;

        double whole = INFINITY, own = INFINITY;
        for (int round = 0; round <= rounds; ++round) {
            session.scripting.play(no_stage);
            serving = {};
            const auto start = clock_type::now();
            if (session.run() != ps::result_t::ok) std::abort();
            const clock_type::duration run = clock_type::now() - start;
            // The first run touches fresh pages.
            if (round == 0) continue;
            whole = std::min(whole, milliseconds(run));
            own = std::min(own, milliseconds(run - serving));
        }
        std::printf("%2d bits  %5.1f ms, of which the filter's own %5.1f ms\n", depth, whole, own);
    }
}

// Every selector of the real filter module on 3840 x 2160 floats with the default settings, beside the pipeline alone.

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>

#include "host/filter_session.h"
#include "host/win32/module.h"
#include "plugins/common/settings_document.h"
#include "vel/pipeline.h"

using namespace quillmark;
using namespace quillmark::qmkit;

namespace {

constexpr sys::point_t size = {3840, 2160};
constexpr int rounds = 7;

/// Twelve stops from left to right, under a fine pattern.
float sample(i32 x, i32 y, i32 plane) {
    return std::exp2(12.0f * static_cast<float>(x) / size.x - 8) * static_cast<float>(8 + (x + 3 * y + 5 * plane) % 7) /
           8;
}

template <class Visit>
void for_each_sample(Visit visit) {
    for (i32 y = 0; y < size.y; ++y)
        for (i32 x = 0; x < size.x; ++x)
            for (i32 plane = 0; plane < 3; ++plane) visit(x, y, plane);
}

template <class Work>
double milliseconds(Work work) {
    const auto start = std::chrono::steady_clock::now();
    if (!work()) std::abort();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

double time_pipeline(const host::picture_c& picture) {
    const Vph::settings_document_c settings;
    settings.node().set_real(attr::tmap_gamma, 1);
    const vel::planes_buffer_c buffer(size.x, size.y);
    const vel::planes_t planes = buffer.planes();
    for_each_sample([&](i32 x, i32 y, i32 plane) { planes[plane].at(x, y) = picture.sample(x, y, plane); });
    return milliseconds([&] {
        return vel::Vph_c::process(settings.node(), planes[0].data, planes[1].data, planes[2].data, size,
                                   sys::rect_t::at({}, size), 1, vel::stage::all);
    });
}

double time_filter(host::filter_session_c& session) {
    session.scripting.play({});
    return milliseconds([&] { return session.run() == ps::result_t::ok; });
}

}  // namespace

int main() {
    const auto filter = host::module_c::load(host::module_c::beside_program(std::wstring(L"../") + host::filter_file));
    if (!filter) return 1;
    host::picture_c picture(size.x, size.y, 3, 32);
    for_each_sample([&](i32 x, i32 y, i32 plane) { picture.set_sample(x, y, plane, sample(x, y, plane)); });

    // The host keeps its memory from run to run, as the pipeline alone is timed on planes that exist already.
    // The first run shows what fresh pages cost on top.
    host::registry_t registry;
    host::filter_session_c session(filter->entry(), registry, picture);
    session.memory.poisons = false;
    session.memory.recycles = true;
    const double first = time_filter(session);

    double pipeline = INFINITY, whole = INFINITY;
    for (int round = 0; round < rounds; ++round) {
        pipeline = std::min(pipeline, time_pipeline(picture));
        whole = std::min(whole, time_filter(session));
    }
    std::printf("filter  %.0f ms, %.2f x the pipeline (%.0f ms); first run %.0f ms\n", whole, whole / pipeline,
                pipeline, first);
}

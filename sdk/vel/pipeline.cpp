#include "vel/pipeline.h"

#include <algorithm>
#include <atomic>
#include <limits>
#include <new>

#include "num/fast_math.h"
#include "num/filter.h"
#include "num/loops.h"
#include "vel/settings.h"

namespace quillmark::qmkit::vel {
namespace {

using filter_c = num::xfilter_c<float>;
using num::filter_op;
using sys::thread::pool_c;

constexpr float infinity = std::numeric_limits<float>::infinity();

/// Calls `work(c)` for the channels that are not null.
template <class Work>
void for_channels(const planes_t& image, Work work) {
    for (size_t c = 0; c < image.size(); ++c)
        if (image[c].data) work(c);
}

void replace_infinities(plane_t plane) {
    float largest = 0;
    for (const float sample : plane.samples())
        if (sample != infinity) largest = std::max(largest, sample);
    std::ranges::replace(plane.samples(), infinity, largest);
}

/// Negative samples and NaN become 0, infinite ones the plane's largest finite sample.
void clamp(pool_c& pool, const planes_t& image) {
    std::array<std::atomic<bool>, 3> has_infinity{};
    num::for_bands(pool, image[0].count(), [&](size_t first, size_t last) {
        for_channels(image, [&](size_t c) {
            float* samples = image[c].data;
            int found = 0;
            for (size_t i = first; i < last; ++i) {
                found |= samples[i] == infinity;
                samples[i] = num::at_least(samples[i], 0.0f);
            }
            if (found) has_infinity[c] = true;
        });
    });
    for_channels(image, [&](size_t c) {
        if (has_infinity[c]) replace_infinities(image[c]);
    });
}

void remove_specks(pool_c& pool, const planes_t& image, const despeckle_params_t& params) {
    rgb_to_yxy(pool, image);
    despeckle(pool, image, params);
    yxy_to_rgb(pool, image);
}

/// Adds `light`, less its `neutral` level.
void add_light(pool_c& pool, plane_t plane, plane_t light, float neutral) {
    num::for_samples(pool, plane.count(),
                     [=](size_t i) { plane[i] = num::finite_light(plane[i] + (light[i] - neutral)); });
}

void bloom_and_glare(pool_c& pool, const planes_t& image, const settings_t& settings) {
    if (!settings.runs(stage::glare)) return add_bloom(pool, image, image, settings.bloom);
    if (!settings.runs(stage::bloom)) return add_glare(pool, image, image, settings.glare);

    // Both scatter the image as it comes in, so the light of the first is kept on the side.
    const planes_buffer_c bloom(image[0].width, image[0].height);
    for (const plane_t plane : bloom.planes()) filter_c::compute_op(pool, plane, filter_op::set, 0);
    add_bloom(pool, image, bloom.planes(), settings.bloom);
    add_glare(pool, image, image, settings.glare);
    for_channels(image, [&](size_t c) { add_light(pool, image[c], bloom.planes()[c], 0); });
}

void vignette(pool_c& pool, const planes_t& image, const num::frame_t& frame, float angle, float ratio) {
    for_channels(image, [&](size_t c) {
        filter_c::compute_op_rect(pool, image[c], frame, filter_op::vignetting, angle, ratio);
    });
}

void add_grain(pool_c& pool, const planes_t& image, float variance) {
    constexpr float softness = 0.08f, mid_grey = 0.5f;
    const plane_buffer_c noise(image[0]);
    for (const plane_t channel : image) {
        filter_c::grain(pool, noise.plane(), variance, channel.data);
        filter_c::blur(pool, noise.plane(), noise.plane(), softness, softness);
        add_light(pool, channel, noise.plane(), mid_grey);
    }
}

void sharpen(pool_c& pool, plane_t luminance, float radius, float amount) {
    const plane_buffer_c sharpened(luminance);
    filter_c::sharpen(pool, luminance, sharpened.plane(), radius, amount);
    filter_c::compute_op_plane(pool, luminance, filter_op::set, sharpened.plane());
}

void tone_and_sharpen(pool_c& pool, const planes_t& image, const settings_t& settings) {
    const plane_t luminance = image[0];
    rgb_to_yxy(pool, image);
    if (settings.runs(stage::tonemap)) xreinhard_c<float>().run(pool, luminance, settings.tone);
    if (settings.runs(stage::sharpen)) sharpen(pool, luminance, settings.sharpen_radius, settings.sharpen_amount);
    yxy_to_rgb(pool, image);
}

/// A preview that only looks at one pixel at a time is done before the workers would have started.
bool needs_workers(const settings_t& settings, const sys::rect_t& rect) {
    constexpr i64 preview_pixels = 1 << 22;
    const bool is_global = settings.tone.op == tone_operator::global_02 || settings.tone.op == tone_operator::global_05;
    const u32 cheap_stages = stage::vignetting | (is_global ? stage::tonemap : 0);
    return settings.runs(~cheap_stages) || i64{rect.width()} * rect.height() > preview_pixels;
}

}  // namespace

void Vph_c::run(pool_c& pool, const settings_t& settings, const planes_t& image, const num::frame_t& frame) {
    if (frame.rect.empty()) return;
    const bool complete = std::ranges::all_of(image, &plane_t::data);
    const auto runs = [&](u32 stages) {
        return settings.runs(complete ? stages : stages & (stage::bloom | stage::glare | stage::vignetting));
    };

    clamp(pool, image);
    if (runs(stage::despeckle)) remove_specks(pool, image, settings.despeckle);
    if (runs(stage::fringe)) fringe(pool, image, frame, settings.fringe);
    if (runs(stage::bloom | stage::glare)) bloom_and_glare(pool, image, settings);
    if (runs(stage::vignetting)) vignette(pool, image, frame, settings.vignetting_angle, settings.vignetting_ratio);
    if (runs(stage::grain)) add_grain(pool, image, settings.grain_variance);
    if (runs(stage::tonemap | stage::sharpen)) tone_and_sharpen(pool, image, settings);
    if (runs(stage::tonemap)) color_pass(pool, image, settings.color);
}

bool Vph_c::process(const sys::object_c& node, float* r, float* g, float* b, sys::point_t full_size,
                    const sys::rect_t& rect, float zoom, u32 stages) try {
    std::optional<settings_t> settings = read_settings(node);
    if (!settings) return false;
    settings->stages &= stages;
    settings->sharpen_radius *= zoom;

    const bool parallel = needs_workers(*settings, rect);
    pool_c pool(parallel ? 0 : 1);
    if (parallel) pool.start();
    const int width = rect.width(), height = rect.height();
    run(pool, *settings, {{{r, width, height}, {g, width, height}, {b, width, height}}}, {full_size, rect});
    return true;
} catch (const std::bad_alloc&) {
    return false;
}

}  // namespace quillmark::qmkit::vel

#include "plugins/tonemap/output.h"

#include <algorithm>

#include "num/luma.h"
#include "plugins/tonemap/heat_map.h"
#include "plugins/tonemap/samples.h"
#include "sys/numeric.h"

namespace quillmark::Vph {
namespace {

using color_t = std::array<float, 3>;

constexpr color_t magenta = {1, 0, 1};

/// `mask` may be null. As in the input, the host's rows need not be aligned for their samples.
template <class Sample>
void merge_row(std::byte* row, const float* r, const float* g, const float* b, const u8* mask, i32 width) {
    for (i32 x = 0; x < width; ++x, row += 3 * sizeof(Sample)) {
        if (mask && mask[x] == 0) continue;
        sys::store_unaligned(row, to_sample<Sample>(r[x]));
        sys::store_unaligned(row + sizeof(Sample), to_sample<Sample>(g[x]));
        sys::store_unaligned(row + 2 * sizeof(Sample), to_sample<Sample>(b[x]));
    }
}

color_t color_at(const vel::planes_t& planes, size_t index) {
    return {planes[0][index], planes[1][index], planes[2][index]};
}

void count_values(const vel::planes_t& planes, histograms_t& histograms) {
    for (size_t channel = 0; channel < 3; ++channel)
        for (const float value : planes[channel].samples())
            ++histograms[channel]
                        [std::min(sys::saturate_cast<size_t>(value * histogram_bins + 0.5f), histogram_bins - 1)];
}

/// Fills a preview's display image with `color_of(index)`.
template <class ColorOf>
void paint(const preview_t& preview, ColorOf color_of) {
    const size_t count = preview.work.view()[0].count();
    auto* display = static_cast<u8*>(preview.display.data);
    for (size_t i = 0; i < count; ++i) {
        const color_t color = color_of(i);
        for (size_t channel = 0; channel < 3; ++channel) display[channel * count + i] = to_sample<u8>(color[channel]);
    }
}

}  // namespace

void write_output(const image_t& image, const served_t& served, const buffers_t& buffers, ps::rect32_t tile) {
    const vel::planes_t planes = buffers.full.view();
    for (i32 y = 0; y < tile.height(); ++y) {
        const u8* mask = served.mask.data ? reinterpret_cast<const u8*>(served.mask.row(y)) : nullptr;
        const auto start = [&](size_t channel) {
            return &planes[channel].at(tile.left - image.area.left, tile.top - image.area.top + y);
        };
        with_sample_type(image.depth, [&](auto sample) {
            merge_row<decltype(sample)>(served.output.row(y), start(0), start(1), start(2), mask, tile.width());
        });
    }
}

void write_output(const buffers_t& buffers, u32 flags, float exposure, histograms_t* histograms) {
    const bool is_main = !(flags & plane_flag::preset_preview);
    const preview_t& preview = is_main ? buffers.main : buffers.preset;
    if (!preview.work || !preview.display.data) return;
    const vel::planes_t source = preview.source.view(), work = preview.work.view();

    if (is_main && histograms) count_values(work, *histograms);
    if (is_main && (flags & plane_flag::show_heat)) {
        paint(preview, [&](size_t i) {
            return heat_color(static_cast<float>(num::luma(source[0][i], source[1][i], source[2][i]) * exposure));
        });
    } else if (is_main && (flags & plane_flag::show_clamped)) {
        const auto clips = [limit = 1 / exposure](float value) { return value > limit; };
        paint(preview,
              [&](size_t i) { return std::ranges::any_of(color_at(source, i), clips) ? magenta : color_at(work, i); });
    } else {
        paint(preview, [&](size_t i) { return color_at(work, i); });
    }
}

}  // namespace quillmark::Vph

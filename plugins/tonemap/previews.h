// The dialog's two processed pictures, and what it tells about them.
#pragma once

#include "plugins/tonemap/handles.h"
#include "plugins/tonemap/input.h"
#include "plugins/tonemap/output.h"
#include "sys/img/image.h"
#include "vel/stage.h"

namespace quillmark::Vph {

/// What the main preview has found.
struct statistics_t {
    input_info_t input;
    histograms_t histograms{};
};

/// The flags of the two previews. Single pixels mean nothing at the size of the preset's, so it has no noise stages.
inline constexpr u32 main_preview_flags = plane_flag::main_preview | vel::stage::all;
inline constexpr u32 preset_preview_flags =
    plane_flag::preset_preview | (vel::stage::all & ~(vel::stage::despeckle | vel::stage::grain));

/// `size`, reduced if need be until neither side exceeds `limit`.
sys::point_t fit_preview(sys::point_t size, i32 limit);

/// Allocates the planes and both display images for the filter rectangle.
[[nodiscard]] ps::result_t size_previews(filter_call_t& call, i32 main_limit, i32 preset_limit);
void free_previews(filter_call_t& call);

/// Fills the display image of the preview that `flags` names, running the stages that it names.
[[nodiscard]] ps::result_t compute_preview(filter_call_t& call, u32 flags, statistics_t& statistics);

/// A column for each bin, in a black frame. A channel is 255 within its bar and 128 above it.
sys::img_c draw_histograms(const histograms_t& histograms);

}  // namespace quillmark::Vph

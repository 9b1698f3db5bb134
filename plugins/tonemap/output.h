// From planes of floats to the host's pixels and to the dialog's previews.
#pragma once

#include "plugins/tonemap/buffers.h"
#include "plugins/tonemap/served.h"

namespace quillmark::Vph {

inline constexpr size_t histogram_bins = 254;

/// How many pixels have each value from 0 to 1, for R, G and B.
using histograms_t = std::array<std::array<u64, histogram_bins>, 3>;

/// Fills `tile`, whose output rows the host has just served, from the full planes, which cover the filter rectangle.
/// Where the host has served a mask, pixels outside the selection are left as they are.
void write_output(const image_t& image, const served_t& served, const buffers_t& buffers, ps::rect32_t tile);

/// Fills the display image of the preview that the `plane_flag` bits name from its work planes. The main preview also
/// adds its pixels to `histograms`, if given, and can show the input times `exposure`: where it clips, or as a heat
/// map.
void write_output(const buffers_t& buffers, u32 flags, float exposure, histograms_t* histograms);

}  // namespace quillmark::Vph

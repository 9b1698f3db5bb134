// From planes of floats to the host's pixels and to the dialog's previews.
#pragma once

#include "plugins/tonemap/buffers.h"

namespace quillmark::Vph {

inline constexpr size_t histogram_bins = 254;

/// How many pixels have each value from 0 to 1, for R, G and B.
using histograms_t = std::array<std::array<u64, histogram_bins>, 3>;

/// Whether what the host has handed over after `request_pixels` takes the output of `tile`, no more and no less, and,
/// where `flags` keep the pixels outside the selection, holds its mask. A host that reports another rectangle or
/// shorter rows would have the filter write or read outside its buffers.
bool serves_output(const ps::filter_record_t& record, ps::rect32_t tile, u32 flags);

/// Fills `tile`, which the host has just served, from the full planes, which cover `covered`. With
/// `plane_flag::keep_unmasked`, pixels outside the selection are left as they are.
void write_output(const ps::filter_record_t& record, const buffers_t& buffers, ps::rect32_t tile, ps::rect32_t covered,
                  u32 flags);

/// Fills the display image of the preview that the `plane_flag` bits name from its work planes. The main preview also
/// adds its pixels to `histograms`, if given, and can show the input times `exposure`: where it clips, or as a heat
/// map.
void write_output(const buffers_t& buffers, u32 flags, float exposure, histograms_t* histograms);

}  // namespace quillmark::Vph

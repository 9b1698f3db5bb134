// The G-buffer's planes as the interleaved pixels that the host takes. Both throw `std::bad_alloc`.
#pragma once

#include "plugins/gbuffer_import/layers.h"

namespace quillmark::Vph {

/// RGBA16 (0 to 32768) for a G-buffer of 16-bit integers, else RGBA32F.
sys::pixel_format layer_format(const sys::gbuffer_c& gbuffer);

/// Colours are at least 0 and alpha lies in 0..1; without a channel they are 0 and 1. `layer` keeps its memory when it
/// has the size and the format already.
void fill_layer(sys::img_c& layer, const sys::gbuffer_c& gbuffer, const channels_t& channels, bool unmultiply);

/// A box-filtered, gamma-encoded RGB8 picture that is no larger than the G-buffer.
sys::img_c preview_pixels(const sys::gbuffer_c& gbuffer, const channels_t& channels, sys::point_t size);

}  // namespace quillmark::Vph

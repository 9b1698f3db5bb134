#pragma once

#include <array>

namespace quillmark::Vph {

/// R, G and B from 0 to 1: near black at a luminance of 1e-6, through purple, red and orange, to near white at 1e3.
std::array<float, 3> heat_color(float luminance);

}  // namespace quillmark::Vph

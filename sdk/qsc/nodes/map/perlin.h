#pragma once

namespace quillmark::qmkit::qsc::map {

/// Ken Perlin, "Improving Noise" (SIGGRAPH 2002): about -1 to 1, 0 at whole coordinates, with a period of 256.
float perlin_noise(float x, float y, float z);

}  // namespace quillmark::qmkit::qsc::map

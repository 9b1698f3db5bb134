#pragma once

namespace quillmark::qmkit::num {

/// Whether the AVX2 builds of the pixel loops run.
bool uses_avx2();

/// Holds the loops to SSE2, or lets them go again, so that both builds can be tested on one machine.
void allow_avx2(bool allowed);

}  // namespace quillmark::qmkit::num

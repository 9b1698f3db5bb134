// A table is refused, or ascends and reflects between nothing and everything.

#include "qsc/nodes/map/ior.h"

#include <algorithm>
#include <cstdlib>

#include "sys/io/vfile.h"

using namespace quillmark::qmkit;
using qsc::map::ior_t;

extern "C" int LLVMFuzzerTestOneInput(const u8* data, size_t size) {
    sys::vfile_c file(L"fuzz.ior", std::span(data, size));
    ior_t ior;
    if (ior.load(file) == ior.empty() || !std::ranges::is_sorted(ior.samples, {}, &ior_t::sample_t::wavelength))
        std::abort();
    for (const float wavelength : {380.0f, 555.0f, 780.0f}) {
        for (const float cosine : {0.0f, 0.5f, 1.0f}) {
            const float reflectance = ior.reflectance(wavelength, cosine);
            if (!(reflectance > -1e-6f && reflectance <= 1)) std::abort();
        }
    }
    return 0;
}

// A luminaire is refused, or covers every direction with a number.

#include "qsc/nodes/map/ies.h"

#include <cmath>
#include <cstdlib>

#include "sys/io/vfile.h"

using namespace quillmark::qmkit;

extern "C" int LLVMFuzzerTestOneInput(const u8* data, size_t size) {
    sys::vfile_c file(L"fuzz.ies", std::span(data, size));
    qsc::map::ies_t ies;
    if (ies.load(file) == ies.empty()) std::abort();
    for (const float phi : {-3.0f, 0.0f, 1.5f, 6.2831855f}) {
        for (const float theta : {0.0f, 1.0f, 3.1415927f}) {
            if (!std::isfinite(ies.lookup(phi, theta, false)) || std::isnan(ies.lookup(phi, theta, true))) std::abort();
        }
    }
    return 0;
}

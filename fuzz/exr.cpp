// OpenEXR files, read into a G-buffer and from there into an image.

#include <sys/mman.h>

#include <cstdlib>

#include "sys/img/image.h"
#include "sys/io/vfile.h"
#include "sys/text/format.h"

using namespace quillmark::qmkit;

extern "C" int LLVMFuzzerTestOneInput(const u8* data, size_t size) {
    static const sys::wstring_c path = sys::format(L"/proc/self/fd/%d", memfd_create("input", 0));
    sys::img_c image;
    if (!sys::vfile_c(path, std::span(data, size)).save(path) || image.load_exr(path) == image.empty()) std::abort();
    return 0;
}

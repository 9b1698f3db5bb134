// Every decoder that reads from memory. Each refuses the others' files at its signature.

#include <cstdlib>

#include "sys/img/codecs/codecs.h"

using namespace quillmark::qmkit;
using namespace quillmark::qmkit::sys::img;

extern "C" int LLVMFuzzerTestOneInput(const u8* data, size_t size) {
    for (const auto decode : {decode_bmp, decode_hdr, decode_jpeg, decode_png, decode_tga, decode_tiff}) {
        const sys::img_c image = decode({data, size});
        if (image.bytes().size() != image.row_bytes() * image.height()) std::abort();
    }
    return 0;
}

// The input is an object file, read up to the object's data.

#include <sys/mman.h>

#include <cstdlib>

#include "sys/io/marshal.h"

using namespace quillmark::qmkit;
using namespace quillmark::qmkit::sys;

extern "C" int LLVMFuzzerTestOneInput(const u8* data, size_t size) {
    static const wstring_c path = format(L"/proc/self/fd/%d", memfd_create("input", 0));
    if (!vfile_c(path, std::span(data, size)).save(path)) std::abort();

    marshal_c in;
    u32 version = 0;
    file_thumbnail_t thumbnail;
    if (!in.open_read_file(nullptr, marshal_c::mode_t::read_keyed, path, version, ".marshal", &thumbnail)) return 0;
    const thumbnail_t& picture = thumbnail.picture;
    if (picture.rgb.size() != size_t{picture.width} * picture.height * 3 || !in.skip(in.remaining())) std::abort();
    return 0;
}

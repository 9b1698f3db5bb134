// The input serves as a blob's text and as its payload, with the right hash, so that the length checks are reached.

#include <cstdlib>

#include "sys/io/marshal.h"
#include "sys/xml/atom.h"

using namespace quillmark::qmkit;
using namespace quillmark::qmkit::sys;

extern "C" int LLVMFuzzerTestOneInput(const u8* data, size_t size) {
    const std::span input(data, size);
    xml::atom_c element(L"blob", widen(text_of(input)).c_str());
    element.add_attr(L"hash", id_to_text(vfile_c::crc32(input)));
    vfile_c file;
    static_cast<void>(marshal_c::read_vfile_blob(&element, file));

    element.set_text(widen(vfile_c::base64_encode(input, size % 80, " ")));
    if (marshal_c::read_vfile_blob(&element, file) && !text_of(input).ends_with(file.text())) std::abort();
    return 0;
}

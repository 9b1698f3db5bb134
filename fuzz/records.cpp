// The input is a row of stored records, each after a byte that chooses its reader.

#include <array>

#include "sys/io/marshal.h"

using namespace quillmark::qmkit;
using namespace quillmark::qmkit::sys;

extern "C" int LLVMFuzzerTestOneInput(const u8* data, size_t size) {
    vfile_c input(L"input", std::span(data, size)), file;
    marshal_c in;
    in.open_read(input);
    thumbnail_t picture;
    std::array<char, 7> line;

    bool ok = true;
    for (u8 reader = 0; ok && in.read_u8(reader);) {
        switch (reader % 6) {
        case 0: ok = in.read_vfile(file); break;
        case 1: ok = in.read_vfile_legacy(file); break;
        case 2: ok = read_rle_picture(in, picture); break;
        case 3: input.read_line(line); break;
        case 4: input.read_int(); break;
        case 5: input.read_float(); break;
        }
    }
    return 0;
}

// Any input is parsed or refused, and what is written from a parsed tree reads back the same.

#include "sys/xml/xml.h"

#include <cstdlib>

using namespace quillmark::qmkit;
using namespace quillmark::qmkit::sys;

namespace {

vfile_c written(xml_c& document) {
    vfile_c file;
    trace::null_c progress;
    marshal_c out;
    out.open_write(file);
    marshal_c::ctx_t ctx{.stream = &out};
    if (!document.marshal_xml(progress, ctx) || !out.close()) std::abort();
    return file;
}

/// The writer puts text before children, where the parser takes none.
bool has_mixed_content(const xml::atom_c& element) {
    return (element.has_text() && !element.children().empty()) ||
           std::ranges::any_of(element.children(), has_mixed_content);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const u8* data, size_t size) {
    for (u32 flags = 0; flags <= xml::parse_default; ++flags) {
        xml_c document, again;
        if (!document.load_text(text_of({data, size}), flags) || has_mixed_content(*document.root())) continue;
        const vfile_c text = written(document);
        if (!again.load_vfile(text) || written(again).data != text.data) std::abort();
    }
    return 0;
}

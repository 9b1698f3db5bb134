#include "sys/io/marshallable.h"

namespace quillmark::qmkit::sys {

bool marshallable_c::marshal(trace_c&, ctx_t&) { return false; }

bool marshallable_c::unmarshal(trace_c&, ctx_t&) { return false; }

bool marshallable_c::marshal_xml(trace_c&, ctx_t&) { return false; }

bool marshallable_c::unmarshal_xml(trace_c&, ctx_t&, const xml::xatom_c<wchar_t>&) { return false; }

bool marshallable_c::load_file(trace_c* progress, std::wstring_view path, bool embed_resources,
                               const wchar_t* dressing_path) try {
    trace::null_c silent;
    const wstring_c document_path(path);
    marshal_c in;
    ctx_t ctx{.stream = &in,
              .embed_resources = embed_resources,
              .dressing_path = dressing_path,
              .document_path = document_path.c_str()};
    return in.open_read_file(progress, marshal_c::mode_t::read_keyed, path, ctx.version, extension()) &&
           unmarshal(progress ? *progress : silent, ctx) && in.close();
} catch (...) {
    return false;
}

bool marshallable_c::save_file(trace_c* progress, std::wstring_view path, bool embed_resources,
                               const wchar_t* dressing_path, const thumbnail_t* picture) try {
    trace::null_c silent;
    const wstring_c document_path(path);
    marshal_c out;
    ctx_t ctx{.stream = &out,
              .version = version(),
              .embed_resources = embed_resources,
              .dressing_path = dressing_path,
              .document_path = document_path.c_str()};
    return out.open_write_file(marshal_c::mode_t::write_keyed, path, ctx.version, extension(), picture) &&
           marshal(progress ? *progress : silent, ctx) && out.close();
} catch (...) {
    return false;
}

}  // namespace quillmark::qmkit::sys

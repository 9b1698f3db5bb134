#pragma once

#include <string>

#include "sys/xml/xml.h"
#include "tests/support/bytes.h"

namespace quillmark::qmkit::test {

/// The children of an element in one line of UTF-8, each as name[attribute=value]{text}(children).
inline std::string outline(const sys::xml::atom_c& parent) {
    std::string line;
    for (const sys::xml::atom_c& child : parent.children()) {
        line += sys::to_utf8(child.name());
        for (const sys::xml::attr_c& attr : child.attrs())
            line += sys::to_utf8(sys::format(L"[%s=%s]", attr.name, attr.value));
        if (child.has_text()) line += sys::to_utf8(sys::format(L"{%s}", child.get_text()));
        line += "(" + outline(child) + ")";
    }
    return line;
}

inline std::string xml_text(sys::xml_c& document, const sys::xml::writer_t* state = nullptr) {
    return written_by([&](sys::marshal_c& out) {
        sys::trace::null_c progress;
        sys::marshal_c::ctx_t ctx{.stream = &out, .xml_writer = state};
        return document.marshal_xml(progress, ctx);
    });
}

}  // namespace quillmark::qmkit::test

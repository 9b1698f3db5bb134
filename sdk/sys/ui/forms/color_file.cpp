#include "sys/ui/forms/color_file.h"

#include "sys/text/vec_text.h"
#include "sys/xml/xml.h"

namespace quillmark::qmkit::sys::ui {

std::optional<vec3_t> read_color_file(std::wstring_view path) {
    xml_c document;
    const xml::atom_c* const color = document.load_file(path) ? xml::get_child(document.root(), L"color") : nullptr;
    if (!color) return std::nullopt;
    return parse_vector(narrow(color->get_text()));
}

}  // namespace quillmark::qmkit::sys::ui

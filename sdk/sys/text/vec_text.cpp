#include "sys/text/vec_text.h"

#include <charconv>

#include "sys/text/format.h"
#include "sys/text/text.h"

namespace quillmark::qmkit::sys {
namespace {

/// Whether the text is one number and nothing else, but for white space before it.
bool is_number(std::string_view text) {
    while (!text.empty() && is_space(text.front())) text.remove_prefix(1);
    if (text.starts_with('+')) text.remove_prefix(1);
    const char* const end = text.data() + text.size();
    double ignored = 0;
    return !text.empty() && std::from_chars(text.data(), end, ignored).ptr == end;
}

}  // namespace

vec3_t parse_vector(std::string_view text) {
    vec3_t value;
    for (size_t axis = 0; axis < 3; ++axis) {
        const std::string_view field = text.substr(0, text.find(','));
        value[axis] = xatof(field);
        if (field.size() == text.size() || !is_number(field)) break;
        text.remove_prefix(field.size() + 1);
    }
    return value;
}

}  // namespace quillmark::qmkit::sys

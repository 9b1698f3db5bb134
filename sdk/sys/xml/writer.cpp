#include <algorithm>

#include "sys/xml/entities.h"
#include "sys/xml/xml.h"

namespace quillmark::qmkit::sys {
namespace xml {
namespace {

struct style_t {
    std::string_view header;
    std::string_view line_start;
    std::string_view line_end;
    std::string_view quote;
};

constexpr style_t file_style{"<?xml version=\"1.0\" encoding=\"utf-8\"?>\n", "", "\n", "\""};
constexpr style_t c_array_style{"static const char data_xml [] = \n\n", "\t\t\t\t\"", "\"\n", "\\\""};
constexpr size_t indent_per_level = 2;

class tree_writer_c {
public:
    tree_writer_c(marshal_c& out, const style_t& style) : out_(out), style_(style) {}

    bool write(const atom_c& element, size_t depth) {
        if (depth == 0) return write_attrs(element) && write_own_text(element) && write_children(element, depth);

        const string_c name = to_utf8(element.name());
        if (!(begin_line(depth) && put("<", name) && write_attrs(element) && put(">") && write_own_text(element)))
            return false;
        if (!element.children().empty() &&
            !(put(style_.line_end) && write_children(element, depth) && begin_line(depth)))
            return false;
        return put("</", name, ">", style_.line_end);
    }

private:
    bool put(const auto&... texts) { return (out_.write_text(texts) && ...); }

    bool begin_line(size_t depth) {
        return put(style_.line_start) && out_.write_repeat((depth - 1) * indent_per_level, ' ');
    }

    bool write_attrs(const atom_c& element) {
        return std::ranges::all_of(element.attrs(), [this](const attr_c& attr) {
            return put(" ", to_utf8(attr.name), "=", style_.quote) && xml_c::write_escaped_text(out_, attr.value) &&
                   put(style_.quote);
        });
    }

    bool write_own_text(const atom_c& element) { return xml_c::write_escaped_text(out_, element.get_text()); }

    bool write_children(const atom_c& element, size_t depth) {
        return std::ranges::all_of(element.children(), [&](const atom_c& child) { return write(child, depth + 1); });
    }

    marshal_c& out_;
    const style_t& style_;
};

}  // namespace

string_c escape(std::wstring_view text) {
    string_c escaped;
    for (const wchar_t unit : text) {
        std::array<char, utf8_max_bytes> bytes;
        const entity_t* const entity = unit < 0x80 ? entity_for(unit) : nullptr;
        escaped += entity ? entity->name : std::string_view(bytes.data(), utf8_encode_char(bytes, char_code(unit)));
    }
    return escaped;
}

}  // namespace xml

bool xml_c::marshal(trace_c& progress, ctx_t& ctx) { return marshal_xml(progress, ctx); }

bool xml_c::marshal_xml(trace_c&, ctx_t& ctx) {
    if (!root_ || !ctx.stream) return false;
    const xml::writer_t state = ctx.xml_writer ? *ctx.xml_writer : xml::writer_t{};
    const xml::style_t& style = state.c_array ? xml::c_array_style : xml::file_style;
    if (!state.element && !ctx.stream->write_text(style.header)) return false;
    return xml::tree_writer_c(*ctx.stream, style).write(state.element ? *state.element : *root_, state.depth);
}

bool xml_c::write_escaped_text(marshal_c& out, std::wstring_view text) {
    return text.empty() || out.write_text(xml::escape(text));
}

}  // namespace quillmark::qmkit::sys

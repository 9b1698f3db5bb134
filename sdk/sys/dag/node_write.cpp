// How a proxy writes its node: as a node document, and as a body in a binary graph.

#include "sys/dag/iterators.h"
#include "sys/img/image_records.h"
#include "sys/io/file.h"
#include "sys/xml/xml.h"

namespace quillmark::qmkit::sys::dag {
namespace {

constexpr size_t max_comment_name = 255;
constexpr u32 stored_sections = 24;

/// A name that can neither end a comment nor break the document's encoding.
string_c comment_safe(std::wstring_view name) {
    string_c safe;
    for (const wchar_t c : name.substr(0, max_comment_name)) {
        if (c == L'-' && safe.view().ends_with('-')) safe += ' ';
        safe += char_code(c) < 0x80 ? static_cast<char>(c) : '?';
    }
    return safe;
}

/// "X" for an expanded section and "O" for a collapsed one, up to the last "X".
string_c expand_text(node_ref_c node) {
    string_c text;
    for (u32 section = 0; section < stored_sections; ++section) text += node.is_section_expanded(section) ? 'X' : 'O';
    return text.trim_right("O");
}

bool write_head(marshal_c& out, size_t indent, node_ref_c node, u32 element_id) {
    const rect_t box = node.get_rect();
    return out.write_text("\n") && out.write_repeat(indent, ' ') &&
           out.printf("<!-- [ %s | %s ]. -->\n\n", class_id_name(node.class_id()), comment_safe(node.get_name())) &&
           out.write_repeat(indent, ' ') &&
           out.printf("<node id=\"%u\" cuid=\"%s\" suid=\"%s\" ui=\"%d,%d,%d\" expand=\"%s\">\n", element_id,
                      id_to_text(node.uid()), id_to_text(node.class_id()), box.x0, box.y0,
                      node.has_flags(node_flag::placed), expand_text(node));
}

bool write_attr(marshal_c& out, size_t indent, plug_ref_c plug) {
    const char* const key = config_key_name(plug.id());
    return out.write_repeat(indent, ' ') &&
           out.printf("<attr suid=\"%s\" ustr=\"%s\">", id_to_text(plug.id()), key ? key : "no.ustr") &&
           xml_c::write_escaped_text(out, plug.get_text()) && out.write_text("</attr>\n");
}

bool append_to_file(std::wstring_view path, const vfile_c& text) {
    file_handle_c file = file_open(path, L"at+");
    return file.write(text.data) && file.close();
}

}  // namespace

bool px_node_c::write_xml(vfile_c& file, const ctx_t& ctx, size_t extra_indent, u32 element_id) {
    const size_t indent = ctx.indent + extra_indent;
    marshal_c out;
    out.open_write(file);
    if (!write_head(out, indent, node_, element_id)) return false;
    for (const plug_ref_c plug : plug_iter_c(node_, plug_filter::skip_not_saved)) {
        if (!plug.is_default() && !write_attr(out, indent + indent_step, plug)) return false;
    }
    if (node_.has_flags(node_flag::saves_swatch) &&
        !write_image_blob(out, indent + indent_step, "swatch", current_swatch())) {
        return false;
    }
    return out.write_repeat(indent, ' ') && out.write_text("</node>\n") && out.close();
}

bool px_node_c::save(vfile_c& out) { return write_xml(out, {}, 0, 0); }

bool px_node_c::save_file(std::wstring_view path) {
    vfile_c file;
    return save(file) && file.save(path);
}

bool px_node_c::write_binary(trace_c&, ctx_t& ctx) {
    vfile_c block;
    if (!write_xml(block, ctx, indent_step, static_cast<u32>(++ctx.node_number))) return false;
    block.name.clear();
    return ctx.stream->write_vfile(block) && (!ctx.dressing_path || append_to_file(ctx.dressing_path, block));
}

}  // namespace quillmark::qmkit::sys::dag

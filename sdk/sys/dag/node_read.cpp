// How a proxy reads its node: from a node document, from the older parameter blocks, and from a binary graph.

#include <array>

#include "sys/dag/iterators.h"
#include "sys/img/image_records.h"
#include "sys/text/text.h"
#include "sys/xml/xml.h"

namespace quillmark::qmkit::sys::dag {
namespace {

using xml::atom_c;

/// What a parameter block may call its parameters, in order of precedence.
constexpr std::array<std::wstring_view, 3> parameter_names = {L"value", L"param", L"property"};

const atom_c* first_child_of(const atom_c& parent, std::span<const std::wstring_view> names) {
    for (const std::wstring_view name : names) {
        if (const atom_c* const child = parent.get_child(name)) return child;
    }
    return nullptr;
}

const atom_c* find_parameter(const atom_c& element, std::wstring_view id) {
    for (const atom_c& block : element.children(L"pblock")) {
        for (const std::wstring_view name : parameter_names) {
            if (const atom_c* const parameter = block.find_child_by_attr(name, L"suid", id)) return parameter;
        }
    }
    return nullptr;
}

/// Reads integers for as long as a comma follows each directly; the rest are 0.
std::array<i32, 3> parse_integers(std::wstring_view text) {
    std::array<i32, 3> numbers{};
    for (i32& number : numbers) {
        number = xatoi(text);
        const size_t end = text.find_first_not_of(L"0123456789", text.find_first_not_of(L" \t\r\n+-"));
        if (end == 0 || end == text.npos || text[end] != L',') break;
        text.remove_prefix(end + 1);
    }
    return numbers;
}

void read_editor_state(node_ref_c node, const atom_c& element) {
    const auto [left, top, placed] = parse_integers(element.get_attr(L"ui"));
    node.move_to({left, top});
    node.change_flags(node_flag::placed, placed != 0);

    u32 section = 0;
    for (const wchar_t state : std::wstring_view(element.get_attr(L"expand"))) {
        state == L'X' ? node.expand_section(section) : node.collapse_section(section);
        ++section;
    }
}

i32 pack_color(i32 red, i32 green, i32 blue) { return (red & 0xFF) | (green & 0xFF) << 8 | (blue & 0xFF) << 16; }

/// Reads "#RRGGBB" as far as it is well-formed.
i32 parse_hex_color(std::wstring_view text) {
    constexpr std::wstring_view digits = L"0123456789abcdef";
    std::array<i32, 3> rgb{};
    for (size_t i = 0; text.starts_with(L'#') && i < 6 && i + 1 < text.size(); ++i) {
        const size_t digit = digits.find(to_lower(text[i + 1]));
        if (digit == digits.npos) break;
        rgb[i / 2] = rgb[i / 2] * 16 + static_cast<i32>(digit);
    }
    return pack_color(rgb[0], rgb[1], rgb[2]);
}

/// A colour is a value of a colour class, or else a block of three integers.
bool read_legacy_color(const atom_c* value, const atom_c* block, plug_ref_c plug) {
    if (value) {
        const std::wstring_view kind = value->get_attr(L"class");
        if (kind != L"colorref" && kind != L"rgb") return false;
        plug.set_int(parse_hex_color(value->get_text(L"#FFFFFF")));
        return true;
    }
    if (!block || block->children().size() != 3) return false;
    const std::span<const atom_c> rgb = block->children();
    plug.set_int(pack_color(rgb[0].get_text_int(), rgb[1].get_text_int(), rgb[2].get_text_int()));
    return true;
}

u32 legacy_map_class(const atom_c& map) {
    const std::wstring_view id = map.get_attr(L"suid");
    if (!id.empty()) return id_from_text(id);
    return equals_ignoring_case(map.get_attr(L"name"), L"photometric") ? cid::map_photometric : cid::map_filetex;
}

/// Whether a parsed document holds a node that one of this class may take its values from.
bool holds_node_of(const atom_c& root, u32 class_id) {
    const atom_c* const element = root.get_child(L"node");
    return element && (!element->find_attr(L"suid") || id_from_text(element->get_attr(L"suid")) == class_id);
}

/// Loads the context's dressing file, if it has one, and finds the element that overrides the next node.
const atom_c* next_dressing(marshal_c::ctx_t& ctx, xml_c& file) {
    if (!ctx.dressing_path || !file.load_file(ctx.dressing_path)) return nullptr;
    const atom_c* const dressing = file.root()->get_child(L"dressing");
    if (!dressing) return nullptr;
    const wchar_t* const name = ctx.version >= since::node_elements ? L"node" : L"xml";
    return dressing->find_child_by_attr(name, L"id", format(L"%u", ++ctx.node_number));
}

}  // namespace

bool px_node_c::load(const vfile_c& in, u32 version) {
    xml_c document;
    if (!document.load_vfile(in)) return false;
    if (version >= since::node_elements && !holds_node_of(*document.root(), class_id())) return false;
    ctx_t ctx{.version = version};
    return read_xml_body(ctx, *document.root());
}

bool px_node_c::load_file(std::wstring_view path) {
    vfile_c file;
    return file.load(path) && load(file);
}

bool px_node_c::read_xml_body(ctx_t& ctx, const element_t& parent) {
    const atom_c* element = &parent;  // what a dressing file hands over is the node's element itself
    if (ctx.version < since::node_elements) {
        element = first_child_of(parent, {{L"blob", L"pblocks"}});
    } else if (!ctx.dressing_path) {
        element = parent.get_child(L"node");
    }
    return !element || read_xml(ctx, *element);
}

bool px_node_c::read_xml(ctx_t& ctx, const element_t& element) {
    if (!node_) return false;

    // The swatch is all that can fail, so it comes before any change.
    if (const atom_c* const blob = element.get_child(L"swatch")) {
        img_c picture;
        if (read_image_blob(blob, picture)) {
            swatch_ = std::move(picture);
        } else if (ctx.version >= since::strict_swatch) {
            return false;
        }
    }

    node_.reset_attrs();
    read_editor_state(node_, element);
    const bool legacy = ctx.version < since::node_elements;
    for (const plug_ref_c plug : plug_iter_c(node_, plug_filter::skip_not_loaded)) {
        const wstring_c id = id_to_text(plug.id());
        const atom_c* const value =
            legacy ? find_parameter(element, id) : element.find_child_by_attr(L"attr", L"suid", id);
        if (value && !(legacy && read_legacy_value(ctx, *value, plug))) plug.set_text(value->get_text());
    }
    after_load();
    return true;
}

bool px_node_c::read_legacy_value(ctx_t& ctx, const element_t& parameter, plug_ref_c plug) {
    if (!node_) return false;
    const atom_c* const value = first_child_of(parameter, parameter_names);
    const atom_c* const map = first_child_of(parameter, {{L"pblocks", L"blob"}});
    if (!map) return read_legacy_color(value, parameter.get_child(L"pblock"), plug);
    if (map->children().empty() || !value || !value->get_attr_bool(L"active")) return true;

    // Maps nest, but each lies deeper in the document than the last, so xml::max_depth bounds the recursion.
    const node_ref_c source = node_.dag()->create_node(legacy_map_class(*map));
    source.connect(qmkit::attr::map_out, plug);
    std::ignore = source.read_xml_body(ctx, parameter);
    return true;
}

bool px_node_c::read_binary(trace_c&, ctx_t& ctx) {
    marshal_c& in = *ctx.stream;
    vfile_c block;
    if (!(ctx.version >= since::block_checksum ? in.read_vfile(block) : in.read_vfile_legacy(block))) return false;

    xml_c document;
    if (const atom_c* const dressing = next_dressing(ctx, document)) return read_xml_body(ctx, *dressing);

    ctx_t undressed = ctx;
    undressed.dressing_path = nullptr;
    return document.load_vfile(block) && read_xml_body(undressed, *document.root());
}

}  // namespace quillmark::qmkit::sys::dag

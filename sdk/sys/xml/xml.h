#pragma once

#include <optional>

#include "sys/io/marshallable.h"
#include "sys/xml/atom.h"

namespace quillmark::qmkit::sys {
namespace xml {

enum class status_t : u32 {
    ok = 0,
    no_document = 1,   ///< nothing parsed yet, or text outside every element
    syntax_error = 2,  ///< also nesting deeper than max_depth
    unclosed_element = 3,
    stray_closing_tag = 5,
    wrong_closing_tag = 6,
    bad_entity = 7,  ///< an unknown entity, or a raw character that has one
};

/// The input is UTF-8, not Latin-1.
inline constexpr u32 parse_utf8 = 1;
/// Makes bad_entity an error; otherwise such text stands as written.
inline constexpr u32 parse_strict_entities = 2;
inline constexpr u32 parse_default = parse_utf8 | parse_strict_entities;

/// Trees are walked and destroyed recursively, so their depth must not be the file's to choose.
inline constexpr size_t max_depth = 256;

/// UTF-8, unit by unit, with entities for the five characters of markup.
string_c escape(std::wstring_view text);

/// What a document writes, and how: see marshal_c::ctx_t::xml_writer.
struct writer_t {
    /// Writes the lines as the string literals of a C array initialiser.
    bool c_array = false;
    /// The nesting level of `element`. The tags of level 0, the root's, are not written.
    size_t depth = 0;
    /// Null for the header followed by the whole document.
    const atom_c* element = nullptr;
};

}  // namespace xml

template <class C>
class xxml_c;
using xml_c = xxml_c<wchar_t>;

/// An XML document in the SDK's dialect: elements, double-quoted attributes, comments, processing
/// instructions, eight named entities, and text as the last content of an element.
template <>
class xxml_c<wchar_t> : public xclass_c<marshallable_c, 0> {
public:
    /// Each load replaces the tree. After a failed parse it holds what came before the fault.
    [[nodiscard]] bool load_text(std::string_view text, u32 flags = xml::parse_default);
    [[nodiscard]] bool load_vfile(const vfile_c& file, u32 flags = xml::parse_default);
    /// A file that cannot be read leaves tree and status as they were.
    [[nodiscard]] bool load_file(std::wstring_view path, u32 flags = xml::parse_default);

    /// The implicit element "xml" whose children are the top-level elements; null before any load.
    const xml::atom_c* root() const { return root_ ? &*root_ : nullptr; }
    xml::atom_c* root() { return root_ ? &*root_ : nullptr; }
    xml::status_t status() const { return status_; }

    /// Both forms are the document's text. They fail without a root.
    bool marshal(trace_c& progress, ctx_t& ctx) override;
    bool marshal_xml(trace_c& progress, ctx_t& ctx) override;

    /// Writes what `xml::escape` makes of the text.
    [[nodiscard]] static bool write_escaped_text(marshal_c& out, std::wstring_view text);

private:
    std::optional<xml::atom_c> root_;
    xml::status_t status_ = xml::status_t::no_document;
};

}  // namespace quillmark::qmkit::sys

#include <algorithm>
#include <vector>

#include "sys/xml/entities.h"
#include "sys/xml/xml.h"

namespace quillmark::qmkit::sys {
namespace xml {
namespace {

using enum status_t;

struct character_t {
    /// 0 for a NUL, for bytes that are no character and for the end of the input.
    u32 code = 0;
    /// In bytes; 0 for the latter two.
    size_t size = 0;
};

bool is_white_space(u32 c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

bool is_name_character(u32 c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c >= 0x100;
}

class parser_c {
public:
    parser_c(std::string_view input, u32 flags, atom_c& root)
        : rest_(input), utf8_(flags & parse_utf8), strict_(flags & parse_strict_entities), open_{&root} {}

    status_t parse() {
        for (take_while(is_white_space); !rest_.empty(); take_while(is_white_space))
            if (const status_t status = parse_item(); status != ok) return status;
        return depth() == 0 ? ok : unclosed_element;
    }

private:
    status_t parse_item() {
        if (accept("<!--")) return skip_comment();
        if (accept("<?")) return skip_instruction();
        if (accept("</")) return parse_closing_tag();
        if (accept("<")) return parse_element();
        return parse_text();
    }

    // Comments are not decoded: the node writer puts Latin-1 names into those of UTF-8 files.
    status_t skip_comment() {
        const size_t end = std::min(rest_.find("-->"), rest_.size());
        const size_t nul = rest_.substr(0, end).find('\0');
        rest_.remove_prefix(nul < end ? nul + 1 : end);
        return expect("-->");
    }

    status_t skip_instruction() {
        atom_c instruction(take_name());
        if (const status_t status = parse_tag_contents(instruction); status != ok) return status;
        return expect("?>");
    }

    status_t parse_element() {
        if (depth() == max_depth) return syntax_error;
        atom_c element(take_name());
        if (const status_t status = parse_tag_contents(element); status != ok) return status;

        element.shrink_attrs();
        atom_c& placed = open_.back()->add_child(std::move(element));
        if (accept("/>")) return ok;
        open_.push_back(&placed);
        return expect(">");
    }

    /// From after the name to the markup that ends the tag.
    status_t parse_tag_contents(atom_c& element) {
        if (element.name().empty()) return syntax_error;
        while (!take_while(is_white_space).empty()) {
            const wstring_c name = take_name();
            if (name.empty()) break;
            if (!accept("=\"")) return syntax_error;
            const std::string_view raw = take_until('"');
            if (!accept("\"")) return syntax_error;
            if (!unescape(raw)) return bad_entity;
            element.add_attr(name, unescaped_);
        }
        return ok;
    }

    status_t parse_closing_tag() {
        const wstring_c name = take_name();
        if (name.empty()) return syntax_error;
        if (depth() == 0) return stray_closing_tag;

        atom_c& element = *open_.back();
        open_.pop_back();
        element.shrink_children();
        return element.name() == name ? expect(">") : wrong_closing_tag;
    }

    status_t parse_text() {
        if (decode(rest_).code == 0) return syntax_error;
        if (depth() == 0) return no_document;
        if (!unescape(take_until('<'))) return bad_entity;
        open_.back()->set_text(unescaped_);
        return accept("</") ? parse_closing_tag() : syntax_error;
    }

    bool unescape(std::string_view raw) {
        unescaped_.clear();
        while (!raw.empty()) {
            const auto first = static_cast<u8>(raw.front());
            if (const entity_t* entity = first == '&' ? entity_at(raw) : nullptr) {
                unescaped_ += entity->character;
                raw.remove_prefix(entity->name.size());
                continue;
            }
            if (strict_ && entity_for(first)) return false;
            const character_t next = decode(raw);
            append_code_point(unescaped_, next.code);
            raw.remove_prefix(next.size);
        }
        return true;
    }

    static const entity_t* entity_at(std::string_view text) {
        for (const entity_t& entity : entities)
            if (text.starts_with(entity.name)) return &entity;
        return nullptr;
    }

    character_t decode(std::string_view text) const {
        if (!text.empty() && static_cast<u8>(text.front()) < 0x80) return {static_cast<u8>(text.front()), 1};
        character_t next;
        next.size = utf8_decode_char(next.code, text, utf8_);
        return next;
    }

    /// Consumes `markup` if it comes next.
    bool accept(std::string_view markup) {
        std::string_view ahead = rest_;
        for (const char expected : markup) {
            const character_t next = decode(ahead);
            if (next.code != static_cast<u8>(expected)) return false;
            ahead.remove_prefix(next.size);
        }
        rest_ = ahead;
        return true;
    }

    status_t expect(std::string_view markup) { return accept(markup) ? ok : syntax_error; }

    /// `belongs` must be false for code 0.
    std::string_view take_while(auto belongs) {
        const std::string_view from = rest_;
        for (character_t next = decode(rest_); belongs(next.code); next = decode(rest_)) rest_.remove_prefix(next.size);
        return from.substr(0, from.size() - rest_.size());
    }

    /// A NUL ends the span too, and is consumed.
    std::string_view take_until(u32 end) {
        const std::string_view span = take_while([end](u32 c) { return c != end && c != 0; });
        if (const character_t next = decode(rest_); next.code == 0) rest_.remove_prefix(next.size);
        return span;
    }

    wstring_c take_name() {
        wstring_c name;
        name.assign_utf8(take_while(is_name_character));
        return name;
    }

    size_t depth() const { return open_.size() - 1; }

    std::string_view rest_;
    bool utf8_;
    bool strict_;
    /// The root, then the open elements. Only the last gains children, so none of them moves.
    std::vector<atom_c*> open_;
    wstring_c unescaped_;
};

}  // namespace
}  // namespace xml

bool xml_c::load_text(std::string_view text, u32 flags) {
    text.remove_prefix(vfile_c::bom_size(vfile_c::detect_bom(bytes_of(text))));
    root_.emplace(L"xml");
    status_ = xml::parser_c(text, flags, *root_).parse();
    root_->shrink_children();
    return status_ == xml::status_t::ok;
}

bool xml_c::load_vfile(const vfile_c& file, u32 flags) { return load_text(file.text(), flags); }

bool xml_c::load_file(std::wstring_view path, u32 flags) {
    vfile_c file;
    return file.load(path) && load_vfile(file, flags);
}

}  // namespace quillmark::qmkit::sys

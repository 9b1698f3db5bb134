#include "plugins/common/dlgtemplate.h"

namespace quillmark::Vph {
namespace {

constexpr size_t item_count_offset = 8;
constexpr size_t height_offset = 16;

constexpr u16 atom_follows = 0xFFFF;

}  // namespace

dlgtemplate_c::dlgtemplate_c(std::string_view title, u32 style, const sys::rect_t& rect, const char* font_face,
                             u16 point_size, u32 extended_style) {
    put_styles(style | (font_face ? window_style::dialog_set_font : 0), extended_style);
    put_word(0);  // items so far
    put_rect(rect);
    put_word(0);  // no menu
    put_word(0);  // the predefined dialog class
    put_text(title);
    if (!font_face) return;
    put_word(point_size);
    put_text(font_face);
}

void dlgtemplate_c::add_control(std::string_view class_name, const item_t& item) {
    begin_item(item);
    put_text(class_name);
    end_item(item);
}

void dlgtemplate_c::add_groupbox(std::string_view text, const sys::rect_t& rect, i32 id) {
    using namespace window_style;
    add_button({text, visible | clip_siblings | clip_children | group | group_box, 0, rect, id});
}

void dlgtemplate_c::add_name(std::string_view name, i32 id) {
    names_.push_back({sys::string_c(name), static_cast<u16>(id)});
}

i32 dlgtemplate_c::height() const { return static_cast<i16>(word_at(height_offset)); }

void dlgtemplate_c::raise_height(i32 least) { set_word(height_offset, std::max(height(), least)); }

void dlgtemplate_c::add_predefined(u16 class_atom, const item_t& item) {
    begin_item(item);
    put_word(atom_follows);
    put_word(class_atom);
    end_item(item);
}

void dlgtemplate_c::begin_item(const item_t& item) {
    if (bytes_.count() % 4 != 0) put_word(0);
    put_styles(item.style | window_style::child, item.extended_style);
    put_rect(item.rect);
    put_word(item.id);
}

void dlgtemplate_c::end_item(const item_t& item) {
    put_text(item.text);
    put_word(0);  // no creation data
    set_word(item_count_offset, word_at(item_count_offset) + 1);
}

u16 dlgtemplate_c::word_at(size_t offset) const { return static_cast<u16>(bytes_[offset] | bytes_[offset + 1] << 8); }

void dlgtemplate_c::set_word(size_t offset, u32 word) {
    bytes_[offset] = static_cast<u8>(word);
    bytes_[offset + 1] = static_cast<u8>(word >> 8);
}

void dlgtemplate_c::put_word(u32 word) {
    bytes_.resize(bytes_.count() + 2);
    set_word(bytes_.count() - 2, word);
}

void dlgtemplate_c::put_styles(u32 style, u32 extended_style) {
    for (const u32 word : {style, style >> 16, extended_style, extended_style >> 16}) put_word(word);
}

void dlgtemplate_c::put_rect(const sys::rect_t& rect) {
    for (const i32 word : {rect.x0, rect.y0, rect.width(), rect.height()}) put_word(word);
}

void dlgtemplate_c::put_text(std::string_view text) {
    for (const char unit : text) put_word(static_cast<u8>(unit));
    put_word(0);
}

}  // namespace quillmark::Vph

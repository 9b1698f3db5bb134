#pragma once

#include "sys/ui/controls/text_model.h"

namespace quillmark::qmkit::sys::ui::control::textbox {

/// A text broken into the lines of a rectangle. Positions take no account of horizontal scrolling.
class layout_c {
public:
    /// Around the text, which keeps one more pixel to the left and right.
    static constexpr i32 margin = 4;

    /// `rect` includes the margins. The text has to outlive the layout.
    layout_c(std::wstring_view text, const format_t& format, const rect_t& rect);

    /// The rectangle without its margins.
    const rect_t& area() const { return area_; }
    i32 line_height() const { return format_.multiline ? format_.line_height : area_.height(); }
    /// Without their line feeds, but with the spaces before a wrapped word.
    const std::vector<range_t>& lines() const { return lines_; }
    point_t extent() const;

    i32 width_of(std::wstring_view text) const;
    /// The top of the gap before a character of a line, or after its last.
    point_t position_of(size_t line, size_t index) const;
    /// Where two lines meet, the caret is on the later one.
    point_t caret_position(size_t index) const;
    size_t index_at(point_t point) const;

private:
    i32 width_of(range_t range) const { return width_of(text_.substr(range.begin, range.size())); }
    size_t first_reaching(range_t line, i32 width) const;
    void wrap(range_t paragraph);

    std::wstring_view text_;
    format_t format_;
    rect_t area_;
    std::vector<range_t> lines_;
};

/// The word that holds the character at `index`; empty when that is a blank or the end of the text.
range_t word_at(std::wstring_view text, size_t index);

}  // namespace quillmark::qmkit::sys::ui::control::textbox

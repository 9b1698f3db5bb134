#include "sys/ui/controls/text_layout.h"

#include "sys/img/image.h"

namespace quillmark::qmkit::sys::ui::control::textbox {
namespace {

constexpr std::wstring_view blanks = L" \t\n";

size_t end_of_word(std::wstring_view text, size_t index) {
    return std::min(text.find_first_of(blanks, index), text.size());
}

}  // namespace

range_t word_at(std::wstring_view text, size_t index) {
    const size_t end = end_of_word(text, index);
    if (end == index) return {index, index};
    const size_t blank = text.find_last_of(blanks, index);
    return {blank == text.npos ? 0 : blank + 1, end};
}

layout_c::layout_c(std::wstring_view text, const format_t& format, const rect_t& rect)
    : text_(text), format_(format), area_(rect.inset(margin + 1, margin)) {
    // Wrapping a box that has no size yet would ask for a line for every character.
    const bool wraps = format.multiline && format.wrap;
    if (wraps && area_.width() <= 0) return;

    // A line feed ends a line in a one-line box too: the lines after the first lie below the box.
    for (size_t begin = 0; begin <= text.size();) {
        const size_t end = std::min(text.find(L'\n', begin), text.size());
        wraps ? wrap({begin, end}) : lines_.push_back({begin, end});
        begin = end + 1;
    }
}

void layout_c::wrap(range_t paragraph) {
    range_t line{paragraph.begin, paragraph.begin};
    for (size_t word = line.begin; (word = text_.find_first_not_of(blanks, word)) < paragraph.end;) {
        // Measuring all of a very long word for each of its lines would take quadratic time.
        line.end = end_of_word(text_.substr(0, word + static_cast<size_t>(area_.width())), word);
        if (width_of(line) < area_.width()) {
            word = line.end;
            continue;
        }
        // A word that is too wide for a line of its own is broken, after one character at least.
        if (word == line.begin) word = std::max(first_reaching(line, area_.width()) - 1, word + 1);
        if (word == paragraph.end) break;
        lines_.push_back({line.begin, word});
        line.begin = word;
    }
    lines_.push_back({line.begin, paragraph.end});
}

/// The end of the shortest start of a line that is at least that wide, or the line's own end.
size_t layout_c::first_reaching(range_t line, i32 width) const {
    range_t candidates = line;
    while (!candidates.empty()) {
        const size_t middle = candidates.begin + candidates.size() / 2;
        if (width_of(range_t{line.begin, middle}) < width) {
            candidates.begin = middle + 1;
        } else {
            candidates.end = middle;
        }
    }
    return candidates.end;
}

i32 layout_c::width_of(std::wstring_view text) const {
    return img_c::measure_text_font(format_.font, text, format_.text_flags).x;
}

point_t layout_c::extent() const {
    i32 width = 0;
    for (const range_t line : lines_) width = std::max(width, width_of(line));
    // The spaces at the end of a wrapped line are no reason to scroll.
    if (format_.multiline && format_.wrap) width = std::min(width, std::max(area_.width(), 0));
    return {width, static_cast<i32>(lines_.size()) * line_height()};
}

point_t layout_c::position_of(size_t line, size_t index) const {
    i32 indent = 0;
    if (format_.text_flags & (text_flag::right | text_flag::center_x)) {
        // A line that is too long starts at the left like any other, so that scrolling reaches all of it.
        const i32 spare = std::max(area_.width() - width_of(lines_[line]), 0);
        indent = format_.text_flags & text_flag::right ? spare : spare / 2;
    }
    return {area_.x0 + indent + width_of(range_t{lines_[line].begin, index}),
            area_.y0 + static_cast<i32>(line) * line_height()};
}

point_t layout_c::caret_position(size_t index) const {
    if (lines_.empty()) return area_.origin();
    const auto next = std::ranges::upper_bound(lines_, index, {}, &range_t::begin);
    return position_of(static_cast<size_t>(next - lines_.begin()) - 1, index);
}

size_t layout_c::index_at(point_t point) const {
    size_t line = 0;
    if (format_.multiline) {
        if (point.y < area_.y0) return 0;
        line = static_cast<size_t>((point.y - area_.y0) / std::max(line_height(), 1));
        if (line >= lines_.size()) return text_.size();
    }
    const size_t begin = lines_[line].begin;
    const i32 x = point.x - position_of(line, begin).x;
    const size_t after = first_reaching(lines_[line], x);
    const auto distance = [&](size_t index) { return std::abs(width_of(range_t{begin, index}) - x); };
    return after > begin && distance(after - 1) <= distance(after) ? after - 1 : after;
}

}  // namespace quillmark::qmkit::sys::ui::control::textbox

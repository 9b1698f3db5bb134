#include "sys/ui/controls/listbox.h"

#include <utility>

#include "sys/img/theme.h"
#include "sys/ui/dnd.h"

namespace quillmark::qmkit::sys::ui::control {
namespace {

using listbox::align;
using listbox::col_c;
using listbox::row_c;

constexpr style_word_t style_words[] = {
    {L"nolabels", listbox_c::style_nolabels}, {L"noicons", listbox_c::style_noicons},
    {L"hottrack", listbox_c::style_hottrack}, {L"treebox", listbox_c::style_treebox},
    {L"grid", listbox_c::style_grid},
};

struct tag_t {
    std::wstring_view text;
    theme_color color;
    bool shown = false;
};

constexpr tag_t tags[] = {
    {L"error:", theme_color::tag_red, true}, {L"warning:", theme_color::tag_orange, true},
    {L"[R]", theme_color::tag_red},          {L"[G]", theme_color::tag_green},
    {L"[B]", theme_color::tag_blue},         {L"[O]", theme_color::tag_orange},
    {L"[Y]", theme_color::tag_yellow},
};

constexpr size_t max_shown_units = 128;
constexpr i32 selection_strip_width = 3;

/// The colour that a cell's text asks for. A tag that is not shown is taken off the text.
std::optional<theme_color> take_tag(std::wstring_view& text) {
    for (const tag_t& tag : tags) {
        if (!text.starts_with(tag.text)) continue;
        if (!tag.shown) text.remove_prefix(tag.text.size());
        return tag.color;
    }
    return std::nullopt;
}

}  // namespace

/// A row that is shown, and its place in content coordinates.
struct listbox_c::line_t {
    const row_c* row = nullptr;
    i32 indent = 0, top = 0;
    bool ruled = false;  ///< A grid line follows.

    i32 bottom() const { return top + theme.list_row_height; }
};

class listbox_c::painter_c {
public:
    painter_c(const listbox_c& list, img_c& canvas, const rect_t& client, point_t origin)
        : list_(list), canvas_(canvas), client_(client), origin_(origin), disabled_(!list.enabled()) {}

    void paint() const {
        canvas_.fill(background());
        for (const line_t& line : list_.lay_out()) {
            if (origin_.y + line.top >= client_.y1) break;
            if (origin_.y + line.bottom() >= client_.y0) paint_line(line);
        }
        if (list_.header_height() > 0) paint_header();

        i32 x = origin_.x;
        for (const col_c& column : list_.columns_) {
            if (&column != &list_.columns_.front()) canvas_.draw_vline(x, client_.y0, client_.y1 - 1, rule_color());
            x += column.width;
        }
    }

private:
    rgb8_c background() const { return theme.colors[disabled_ ? theme_color::background : theme_color::list]; }
    rgb8_c rule_color() const { return disabled_ ? theme.colors[theme_color::frame] : theme_shade(); }
    rgb8_c color(theme_color when_enabled) const { return disabled_ ? background() : theme.colors[when_enabled]; }
    u32 text_flags() const { return text_flag::midline | (disabled_ ? text_flag::emboss : 0); }

    void paint_header() const {
        const rect_t header{client_.x0, client_.y0, client_.x1, client_.y0 + list_.header_height() - 1};
        canvas_.fill_rect(header, color(theme_color::list_header));
        canvas_.draw_hline(header.x0, header.y1, header.x1 - 1, rule_color());
        i32 x = origin_.x + theme.list_padding;
        for (const col_c& column : list_.columns_) {
            canvas_.draw_text(x, header.center().y, column.title, color(theme_color::text), text_flags());
            x += column.width;
        }
    }

    void paint_line(const line_t& line) const {
        const bool lit = !disabled_ && (line.row == list_.selected_ || line.row == list_.hot_);
        rect_t cell{origin_.x, origin_.y + line.top, origin_.x, origin_.y + line.bottom()};
        for (size_t i = 0; i < list_.columns_.count(); ++i, cell.x0 = cell.x1) {
            cell.x1 = cell.x0 + list_.columns_[i].width;
            if (i + 1 == list_.columns_.count()) cell.x1 = std::max(cell.x1, origin_.x + client_.width());
            if (cell.empty()) continue;

            const rect_t mark{theme.light ? cell.x1 - selection_strip_width : cell.x0, cell.y0, cell.x1, cell.y1};
            if (lit) canvas_.fill_rect(mark, theme.colors[theme_color::list_selection]);
            if (i < line.row->cells.count()) paint_cell(line, i, cell, lit);
        }
        if (line.ruled) canvas_.draw_hline(client_.x0, cell.y1, client_.x1 - 1, rule_color());
    }

    void paint_cell(const line_t& line, size_t column, rect_t cell, bool lit) const {
        std::wstring_view text = line.row->cells[column];
        const rgb8_c ink =
            color(take_tag(text).value_or(lit ? theme_color::list_selection_text : theme_color::list_text));
        if (column == 0) cell.x0 = paint_marks(*line.row, cell.x0 + line.indent, cell.y0, ink);

        const rect_t room = cell.inset(theme.list_padding, 0);
        wchar_t buffer[max_shown_units];
        const auto draw = [&](i32 x, u32 alignment) {
            canvas_.draw_text(x, room.center().y, img_c::ellipsize_text(text, room.width(), buffer), ink,
                              text_flags() | alignment);
        };
        switch (list_.columns_[column].alignment) {
        case align::left: return draw(room.x0, 0);
        case align::center: return draw(room.x0 + room.width() / 2, text_flag::center_x);
        case align::right: return draw(room.x1, text_flag::right);
        }
    }

    /// The tree's triangle and the icon, a square each. Returns where they end.
    i32 paint_marks(const row_c& row, i32 x, i32 top, rgb8_c ink) const {
        const i32 side = theme.list_row_height, size = side / 3;
        if (list_.has_style(style_treebox) && !row.children.empty()) {
            if (!disabled_) {
                canvas_.draw_arrow(x + side / 2, top + (row.expanded ? side - size : side) / 2, size,
                                   row.expanded ? arrow_direction::down : arrow_direction::right, ink);
            }
            x += side;
        }
        if (!list_.has_style(style_noicons) && row.icon != listbox::no_icon) {
            if (const img_c* const icon = list_.image(row.icon)) {
                const i32 box = side - theme.list_padding / 2;
                canvas_.blit_scaled(x + side / 2, top + side / 2, box, box, *icon,
                                    blit_flag::center | blit_flag::fit | (disabled_ ? blit_flag::faded : 0));
            }
            x += side;
        }
        return x;
    }

    const listbox_c& list_;
    img_c& canvas_;
    rect_t client_;
    point_t origin_;
    bool disabled_;
};

listbox_c::~listbox_c() { delete_all_rows(); }

// The destructor would be too late for a derived class to hear of its rows.
void listbox_c::release() {
    delete_all_rows();
    control_c::release();
}

void listbox_c::delete_all_rows() {
    if (std::exchange(rows_deleted_, true)) return;
    selected_ = hot_ = nullptr;
    delete_rows(rows_);
    on_row_deleted(0);  // The root.
}

void listbox_c::delete_rows(xlist_c<row_c>& rows) {
    for (; !rows.empty(); rows.erase(rows.begin())) {
        delete_rows(rows.front().children);
        on_row_deleted(rows.front().data);
    }
}

u32 listbox_c::parse_style_word(std::wstring_view word) const { return find_style_word(style_words, word); }

void listbox_c::add_column(std::wstring_view title, i32 width, align alignment) {
    columns_.push_back({wstring_c(title), width, alignment});
}

row_c& listbox_c::add_row(row_c* parent, i64 icon, u64 data, u32 drag_format,
                          std::initializer_list<std::wstring_view> cells) {
    row_c& row = (parent ? parent->children : rows_).push_back({icon, data, drag_format});
    for (const std::wstring_view cell : cells) row.cells.push_back(wstring_c(cell));
    if (parent) parent->expanded = true;
    relayout(true);
    return row;
}

i32 listbox_c::header_height() const { return has_style(style_nolabels) ? 0 : theme.list_header_height; }

std::vector<listbox_c::line_t> listbox_c::lay_out() const {
    std::vector<line_t> lines;
    for (const row_c& row : rows_) {
        lay_out(row, 0, lines);
        lines.back().ruled = has_style(style_grid);
    }
    return lines;
}

void listbox_c::lay_out(const row_c& row, i32 indent, std::vector<line_t>& lines) const {
    lines.push_back({&row, indent, height_of(lines)});
    if (!row.expanded) return;
    for (const row_c& child : row.children) lay_out(child, indent + theme.list_row_height, lines);
}

i32 listbox_c::height_of(const std::vector<line_t>& lines) const {
    return lines.empty() ? header_height() : lines.back().bottom() + (lines.back().ruled ? 1 : 0);
}

point_t listbox_c::get_content_size() const {
    i32 width = 0;
    for (const col_c& column : columns_) width += column.width;
    return {width, height_of(lay_out())};
}

point_t listbox_c::get_scroll_step() const { return {theme.list_row_height, theme.list_row_height}; }

void listbox_c::paint(img_c& canvas, const rect_t& client, point_t origin) {
    painter_c(*this, canvas, client, origin).paint();
}

listbox_c::line_t listbox_c::row_at(point_t point) const {
    const i32 y = client_to_content(point).y;
    for (const line_t& line : lay_out()) {
        if (y >= line.top && y < line.bottom()) return line;
    }
    return {};
}

void listbox_c::raise_row_event(event code) {
    raise_event(code, {.value = selected_ ? static_cast<i64>(selected_->data) : 0});
}

void listbox_c::select(const row_c* row) {
    const bool changed = std::exchange(selected_, row) != row;
    redraw();
    if (changed) raise_row_event(row ? event::row_selected : event::row_deselected);
}

void listbox_c::select_row(size_t index) {
    if (index < rows_.count()) select(&*std::next(rows_.begin(), static_cast<std::ptrdiff_t>(index)));
}

void listbox_c::on_left_down(point_t point) {
    const weak<wnd_c> self = this;
    const line_t line = row_at(point);
    const i32 x = client_to_content(point).x - line.indent;
    if (has_style(style_treebox) && line.row && !line.row->children.empty() && x > 0 && x < theme.list_row_height) {
        line.row->expanded = !line.row->expanded;
        relayout(false);
    }
    select(line.row);
    if (self) raise_row_event(event::row_pressed);
}

void listbox_c::on_mouse_move(point_t point) {
    if (!has_style(style_hottrack)) return;
    const row_c* const row = row_at(point).row;
    if (std::exchange(hot_, row) != row) redraw();
}

void listbox_c::on_drag_begin(point_t) {
    if (selected_) do_drag_drop(selected_->drag_format, dnd::pack(selected_->data));
}

}  // namespace quillmark::qmkit::sys::ui::control

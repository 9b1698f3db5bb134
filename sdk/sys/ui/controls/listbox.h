#pragma once

#include <initializer_list>
#include <vector>

#include "sys/img/list.h"
#include "sys/ui/control.h"

namespace quillmark::qmkit::sys::ui::control {
namespace listbox {

enum class align : u32 { left, center, right };

inline constexpr i64 no_icon = -1;

struct col_c {
    wstring_c title;
    i32 width = 0;
    align alignment = align::left;
};

struct row_c {
    i64 icon = no_icon;             ///< An index into the list box's images.
    u64 data = 0;                   ///< Travels with events and drags.
    u32 drag_format = 0;            ///< 0 for a row that cannot be dragged.
    mutable bool expanded = false;  ///< A matter of the view, not of the row's content.
    /// One for each column. "error:" and "warning:" colour a cell that starts with them; so do "[R]", "[G]", "[B]",
    /// "[O]" and "[Y]", which are not shown.
    xvector_c<wstring_c> cells{};
    xlist_c<row_c> children{};
};

}  // namespace listbox

/// Rows of text cells, which may form a tree, under a header. It raises the `row_` events. Rows are never removed.
class listbox_c : public xclass_c<control_c, cid::control_listbox>, public img::list_c {
public:
    static constexpr u32 style_nolabels = 0x2;  ///< No header.
    static constexpr u32 style_noicons = 0x4;
    static constexpr u32 style_hottrack = 0x8;  ///< The row under the pointer looks selected.
    static constexpr u32 style_treebox = 0x10;
    static constexpr u32 style_grid = 0x20;  ///< A line under each top-level row and its descendants.

    ~listbox_c() override;
    void release() override;
    bool is_a(u32 id) const override { return id == 0 || xclass_c::is_a(id); }
    u32 parse_style_word(std::wstring_view word) const override;

    /// Columns come before rows: this neither lays out nor repaints.
    void add_column(std::wstring_view title, i32 width, listbox::align alignment = listbox::align::left);
    /// Appends a row to `parent`, which it expands, or else to the top level.
    listbox::row_c& add_row(listbox::row_c* parent, i64 icon, u64 data, u32 drag_format,
                            std::initializer_list<std::wstring_view> cells);
    /// Selects a top-level row, if there is one at that index.
    void select_row(size_t index);
    const listbox::row_c* selected() const { return selected_; }

    point_t get_content_size() const override;
    point_t get_scroll_step() const override;
    void paint(img_c& canvas, const rect_t& client, point_t origin) override;
    bool repaint_on_enable() const override { return true; }

    void on_left_down(point_t point) override;
    void on_left_double(point_t) override { raise_row_event(event::row_activated); }
    void on_mouse_move(point_t point) override;
    void on_drag_begin(point_t) override;

protected:
    /// Called with the data of every row, children first, and last with 0 for the invisible root that holds the
    /// top-level rows, when the list box is released. A list box destroyed without being released still deletes its
    /// rows through this, but by then a derived class's override is gone.
    virtual void on_row_deleted(u64 /*data*/) {}

private:
    struct line_t;
    class painter_c;

    i32 header_height() const;
    std::vector<line_t> lay_out() const;
    void lay_out(const listbox::row_c& row, i32 indent, std::vector<line_t>& lines) const;
    i32 height_of(const std::vector<line_t>& lines) const;
    line_t row_at(point_t point) const;
    void select(const listbox::row_c* row);
    void raise_row_event(event code);
    void delete_all_rows();
    void delete_rows(xlist_c<listbox::row_c>& rows);

    xvector_c<listbox::col_c> columns_;
    xlist_c<listbox::row_c> rows_;
    const listbox::row_c* selected_ = nullptr;
    const listbox::row_c* hot_ = nullptr;
    bool rows_deleted_ = false;
};

}  // namespace quillmark::qmkit::sys::ui::control

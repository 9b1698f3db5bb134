#pragma once

#include "sys/text/string.h"
#include "sys/ui/dock_tree.h"

namespace quillmark::qmkit::sys {
template <class C>
class xxml_c;
}

namespace quillmark::qmkit::sys::xml {
template <class C>
class xatom_c;
}

namespace quillmark::qmkit::sys::ui::layout {

/// Arranges its windows, the panels, as tabs in a tree of splits, which the user changes by dragging captions and
/// bands. Spaces and nested layouts are ignored.
class docks_c : public xclass_c<layout_c, cid::layout_docks> {
public:
    void arrange(const rect_t& rect, bool redraw) override;
    void paint(img_c& canvas, const rect_t& rect) override;

    bool on_left_down(const rect_t& client, point_t point) override;
    bool on_mouse_drag(const rect_t& client, point_t point) override;
    bool on_left_up(const rect_t&, point_t) override { return std::exchange(hit_, std::nullopt).has_value(); }

    void remove_window(wnd_c& window, const rect_t& client) override;
    bool dock_window(wnd_c& window, const rect_t& client, point_t point) override;
    void show_dock_preview() override;
    void hide_dock_preview() override;
    bool apply_dock_preview(point_t origin, const rect_t& client, point_t point) override;

    // Layout files (docs/layout-files.md) know panels by their names. A load that fails changes nothing.
    bool load_text(std::string_view xml) override;
    bool load_file(const wchar_t* path) override;
    [[nodiscard]] bool save_file(const wchar_t* path) const override;

    /// Its panels are numbered in the order in which they were added.
    const bsp_t& root() const { return root_; }

private:
    /// The band that is being dragged.
    struct hit_t {
        bsp_t* split;  ///< In `root_`: whatever changes the tree's shape ends the drag.
        size_t child;
        rect_t rect;   ///< The split's.
        point_t grab;  ///< The press, from the band's corner.
    };

    void on_entry_added(const entry_t& entry) override;

    /// Null for the placeholder and for a panel that has gone.
    wnd_c* window_of(size_t panel) const { return panel < panels_.size() ? panels_[panel].get() : nullptr; }
    std::optional<size_t> find_panel(const wnd_c* window) const;
    std::optional<size_t> find_panel(std::wstring_view name) const;
    const bsp_t& shown_tree() const { return preview_ ? *preview_ : root_; }
    void tidy_root();
    void paint_leaf(img_c& canvas, const bsp_t& leaf, const rect_t& rect) const;

    void write_bsp(const bsp_t& node, string_c& out, size_t indent, bool with_ratio) const;
    bsp_t read_bsp(const xml::xatom_c<wchar_t>& element, std::vector<size_t>& placed) const;
    bool restore(const xxml_c<wchar_t>& document);

    std::vector<weak<wnd_c>> panels_;  ///< Docked or not.
    bsp_t root_;
    std::optional<bsp_t> preview_;
    std::optional<hit_t> hit_;
    rect_t rect_;  ///< As last arranged.
};

}  // namespace quillmark::qmkit::sys::ui::layout

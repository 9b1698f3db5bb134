#pragma once

#include <vector>

#include "sys/ui/layout.h"

namespace quillmark::qmkit::sys::ui::layout {

/// Entries one after the other along an axis, each as large as the list across it.
class list_c : public layout_c {
public:
    /// A list with more entries than this places none of them.
    static constexpr size_t max_entries = 511;

    point_t measure() const override;
    void arrange(const rect_t& rect, bool redraw) override;
    void paint(img_c& canvas, const rect_t& rect) override;

protected:
    explicit list_c(bool vertical) : vertical_(vertical) {}

private:
    /// Turns an (x, y) pair into (along, across), and back.
    point_t oriented(point_t p) const { return vertical_ ? point_t{p.y, p.x} : p; }
    i32 claimed_length(const entry_t& entry) const;
    std::vector<rect_t> cells(const rect_t& rect) const;

    bool vertical_;
};

class hlist_c : public xclass_c<list_c, cid::layout_hlist> {
public:
    hlist_c() : xclass_c(false) {}
};

class vlist_c : public xclass_c<list_c, cid::layout_vlist> {
public:
    vlist_c() : xclass_c(true) {}
};

}  // namespace quillmark::qmkit::sys::ui::layout

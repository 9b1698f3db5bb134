#include "sys/ui/list_layout.h"

namespace quillmark::qmkit::sys::ui::layout {

point_t list_c::measure() const {
    point_t total;
    for (const entry_t& entry : entries()) {
        const point_t size = oriented(measure_entry(entry));
        total.x += entry.sizing.mode == sizing_mode::fixed ? claimed_length(entry) : size.x;
        total.y = std::max(total.y, size.y);
    }
    return oriented(total) + margins() + margins();
}

/// What an entry takes along the axis before the rest is shared out. A fixed length includes the entry's margins.
i32 list_c::claimed_length(const entry_t& entry) const {
    switch (entry.sizing.mode) {
    case sizing_mode::fixed: return oriented(entry.sizing.fixed).x;
    case sizing_mode::natural: return oriented(measure_entry(entry)).x;
    default: return 0;
    }
}

std::vector<rect_t> list_c::cells(const rect_t& rect) const {
    const rect_t inner = rect.inset(margins().x, margins().y);
    const point_t room = oriented(inner.size());

    std::vector<i32> lengths;
    i32 spare = room.x, stretching = 0;
    for (const entry_t& entry : entries()) {
        spare -= lengths.emplace_back(claimed_length(entry));
        stretching += entry.sizing.mode == sizing_mode::stretch;
    }
    spare = std::max(spare, 0);

    std::vector<rect_t> result;
    i32 start = 0;
    for (const entry_t& entry : entries()) {
        i32 length = lengths[result.size()];
        if (entry.sizing.mode == sizing_mode::stretch) {
            length = (spare + stretching - 1) / stretching;  // Rounding up hands the odd pixels to the first ones.
            spare -= length;
            --stretching;
        }
        result.push_back(rect_t::at(inner.origin() + oriented({start, 0}), oriented({length, room.y})));
        start += length;
    }
    return result;
}

void list_c::arrange(const rect_t& rect, bool) {
    if (entries().count() > max_entries) return;
    const weak<layout_c> self = this;
    auto entry = entries().begin();
    for (const rect_t& cell : cells(rect)) {
        place_entry(*entry++, cell, false);
        if (!self) return;
    }
}

void list_c::paint(img_c& canvas, const rect_t& rect) {
    if (entries().count() > max_entries) return;
    auto entry = entries().begin();
    for (const rect_t& cell : cells(rect)) paint_entry(*entry++, cell, canvas);
}

}  // namespace quillmark::qmkit::sys::ui::layout

#include "sys/dag/ae_template.h"

namespace quillmark::qmkit::sys::dag {

void ae_template_c::begin_rollup(std::wstring_view title, i32 x, i32 y, i32 width, i32 height) {
    if (open_ != open_t::nothing) return;
    rollups_.push_back({wstring_c(title), rect_t::at({x, y}, {width, height})});
    open_ = open_t::rollup;
}

void ae_template_c::begin_row(std::wstring_view label, i32 value) {
    if (open_ != open_t::rollup) return;
    rollups_.back().rows.push_back({wstring_c(label), value});
    open_ = open_t::row;
}

void ae_template_c::add_attr(u32 id, i32 x, i32 y, i32 width, i32 height, u64 user) {
    if (open_ == open_t::nothing) return;
    xvector_c<row_t>& rows = rollups_.back().rows;
    if (open_ == open_t::rollup) rows.push_back({});
    rows.back().attrs.push_back({id, user, rect_t::at({x, y}, {width, height})});
}

void ae_template_c::end_row() {
    if (open_ == open_t::row) open_ = open_t::rollup;
}

void ae_template_c::end_rollup() {
    if (open_ == open_t::rollup) open_ = open_t::nothing;
}

bool ae_template_c::is_complete() const {
    const auto is_filled = [](const rollup_t& rollup) {
        return !rollup.rows.empty() && std::ranges::none_of(rollup.rows, &xvector_c<attr_t>::empty, &row_t::attrs);
    };
    return open_ == open_t::nothing && !rollups_.empty() && std::ranges::all_of(rollups_, is_filled);
}

ae_template_c::iterator_c::iterator_c(const ae_template_c& layout, status_t* status) {
    if (layout.is_complete()) rollups_ = layout.rollups_;
    report(status, at_end() ? status_t::no_attr : status_t::ok);
}

void ae_template_c::iterator_c::next() {
    if (at_end()) return;
    ++position_;
    if (rollup_end()) {
        rollups_ = rollups_.subspan(1);
        row_ = attr_ = 0;
    } else if (row_end()) {
        ++row_;
        attr_ = 0;
    } else {
        ++attr_;
    }
}

u32 ae_template_c::iterator_c::get(rect_t* rect, u64* user) const {
    const attr_t entry = at_end() ? attr_t{} : row().attrs[attr_];
    if (rect) *rect = entry.rect;
    if (user) *user = entry.user;
    return entry.id;
}

bool ae_template_c::iterator_c::rollup_start(const wchar_t** title, rect_t* rect) const {
    const bool starts = row_start() && row_ == 0;
    if (title) *title = starts ? rollups_.front().title.c_str() : nullptr;
    if (rect) *rect = starts ? rollups_.front().rect : rect_t();
    return starts;
}

i32 ae_template_c::iterator_c::row_info(const wchar_t** label) const {
    if (label) *label = at_end() ? nullptr : row().label.c_str();
    return at_end() ? 0 : row().value;
}

}  // namespace quillmark::qmkit::sys::dag

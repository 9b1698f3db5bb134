#include "host/tile.h"

namespace quillmark::qmkit::host {
namespace {

bool all_are(std::span<const std::byte> bytes, std::byte value) {
    return std::ranges::all_of(bytes, [value](std::byte each) { return each == value; });
}

}  // namespace

void tile_c::fetch(const picture_c& picture, ps::rect32_t rect, i32 lo_plane, i32 hi_plane, tile_layout_t layout) {
    rect_ = rect;
    lo_plane_ = lo_plane;
    column_bytes_ = picture.sample_bytes() * static_cast<size_t>(hi_plane - lo_plane + 1);
    layout_ = layout;

    const auto size = static_cast<size_t>(layout.offset + i64{rect.height()} * row_bytes());
    if (size > block_.size()) block_ = block_c(size);
    std::fill_n(block_.data(), layout.offset, padding_value);
    for (i32 y = rect.top; y < rect.bottom; ++y) {
        copy_runs(row(y), column_bytes_, picture.at(rect.left, y, lo_plane), picture.pixel_bytes(), column_bytes_,
                  static_cast<size_t>(rect.width()));
        std::fill_n(row(y) + used_bytes(), gap_bytes(), padding_value);
    }
}

void tile_c::commit(picture_c& picture) const {
    for (i32 y = rect_.top; y < rect_.bottom; ++y)
        copy_runs(picture.at(rect_.left, y, lo_plane_), picture.pixel_bytes(), row(y), column_bytes_, column_bytes_,
                  static_cast<size_t>(rect_.width()));
}

bool tile_c::padding_touched() const {
    for (i32 y = rect_.top; y < rect_.bottom; ++y)
        if (!all_are(std::span(row(y) + used_bytes(), gap_bytes()), padding_value)) return true;
    return block_.overrun();
}

bool tile_c::lead_touched() const {
    return !rect_.empty() && !all_are(std::span(block_.data(), first_row()), padding_value);
}

}  // namespace quillmark::qmkit::host

#include "host/tile.h"

namespace quillmark::qmkit::host {

void tile_c::fetch(const picture_c& picture, ps::rect32_t rect, i32 lo_plane, i32 hi_plane) {
    const auto width = static_cast<size_t>(rect.width());
    column_bytes_ = picture.sample_bytes() * static_cast<size_t>(hi_plane - lo_plane + 1);
    row_bytes_ = column_bytes_ * width + padding;
    const size_t size = row_bytes_ * static_cast<size_t>(rect.height());
    if (size > block_.size()) block_ = block_c(size);

    data_ = block_.data();
    copied_ = rect;
    lo_plane_ = lo_plane;
    for (i32 y = rect.top; y < rect.bottom; ++y) {
        copy_runs(row(y), column_bytes_, picture.at(rect.left, y, lo_plane), picture.pixel_bytes(), column_bytes_,
                  width);
        std::ranges::fill(padding_of(y), padding_value);
    }
}

void tile_c::share(picture_c& picture, ps::rect32_t rect) {
    column_bytes_ = picture.pixel_bytes();
    row_bytes_ = column_bytes_ * static_cast<size_t>(picture.width());
    data_ = picture.at(rect.left, rect.top);
    copied_ = {};
}

void tile_c::commit(picture_c& picture) const {
    for (i32 y = copied_.top; y < copied_.bottom; ++y)
        copy_runs(picture.at(copied_.left, y, lo_plane_), picture.pixel_bytes(), row(y), column_bytes_, column_bytes_,
                  static_cast<size_t>(copied_.width()));
}

bool tile_c::padding_touched() const {
    for (i32 y = copied_.top; y < copied_.bottom; ++y)
        if (std::ranges::any_of(padding_of(y), [](std::byte each) { return each != padding_value; })) return true;
    return block_.overrun();
}

}  // namespace quillmark::qmkit::host

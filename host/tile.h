#pragma once

#include "host/block.h"
#include "host/picture.h"

namespace quillmark::qmkit::host {

/// A copy of some planes of a rectangle of a picture, lent to a filter. Its rows are padded.
class tile_c {
public:
    /// Takes a rectangle and a range of planes that lie inside the picture.
    void fetch(const picture_c& picture, ps::rect32_t rect, i32 lo_plane, i32 hi_plane);
    /// Copies the tile back to where it came from.
    void commit(picture_c& picture) const;
    void clear() { rect_ = {}; }

    std::byte* data() const { return rect_.empty() ? nullptr : block_.data(); }
    i32 column_bytes() const { return static_cast<i32>(column_bytes_); }
    i32 row_bytes() const { return static_cast<i32>(used_bytes() + padding); }

    /// Whether anything was written between the rows.
    bool padding_touched() const;

private:
    static constexpr size_t padding = 20;
    static constexpr std::byte padding_value{0xFF};

    size_t used_bytes() const { return column_bytes_ * static_cast<size_t>(rect_.width()); }
    std::byte* row(i32 y) const { return block_.data() + i64{y - rect_.top} * row_bytes(); }

    block_c block_;
    ps::rect32_t rect_{};
    i32 lo_plane_ = 0;
    size_t column_bytes_ = 0;
};

}  // namespace quillmark::qmkit::host

#pragma once

#include "host/block.h"
#include "host/picture.h"

namespace quillmark::qmkit::host {

/// Some planes of a rectangle of a picture, lent to a filter.
class tile_c {
public:
    /// Copies a rectangle and a range of planes that lie inside the picture, into padded rows.
    void fetch(const picture_c& picture, ps::rect32_t rect, i32 lo_plane, i32 hi_plane);
    /// Lends every plane of a rectangle where it lies.
    void share(picture_c& picture, ps::rect32_t rect);
    /// Puts a copy back where it came from.
    void commit(picture_c& picture) const;
    void clear() { data_ = nullptr, copied_ = {}; }

    std::byte* data() const { return data_; }
    i32 column_bytes() const { return static_cast<i32>(column_bytes_); }
    i32 row_bytes() const { return static_cast<i32>(row_bytes_); }

    /// Whether anything was written between the rows of a copy.
    bool padding_touched() const;

private:
    static constexpr size_t padding = 20;
    static constexpr std::byte padding_value{0xFF};

    std::byte* row(i32 y) const { return data_ + static_cast<size_t>(y - copied_.top) * row_bytes_; }
    std::span<std::byte> padding_of(i32 y) const { return {row(y + 1) - padding, padding}; }

    block_c block_;
    std::byte* data_ = nullptr;
    size_t column_bytes_ = 0, row_bytes_ = 0;
    ps::rect32_t copied_{};
    i32 lo_plane_ = 0;
};

}  // namespace quillmark::qmkit::host

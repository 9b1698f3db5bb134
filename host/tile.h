#pragma once

#include "host/block.h"
#include "host/picture.h"

namespace quillmark::qmkit::host {

/// Where a tile's rows lie in the memory that it lends. By default the first row starts a block, which is aligned for
/// any sample, and rows lie a whole number of samples apart; a host need not do either.
struct tile_layout_t {
    i32 offset = 0;           ///< of the first row into the block
    i32 extra_row_bytes = 0;  ///< between one row and the next, beyond the usual
};

/// A copy of some planes of a rectangle of a picture, lent to a filter. Its rows are padded.
class tile_c {
public:
    /// Takes a rectangle and a range of planes that lie inside the picture.
    void fetch(const picture_c& picture, ps::rect32_t rect, i32 lo_plane, i32 hi_plane, tile_layout_t layout = {});
    /// Copies the tile back to where it came from.
    void commit(picture_c& picture) const;
    void clear() { rect_ = {}; }

    std::byte* data() const { return rect_.empty() ? nullptr : first_row(); }
    i32 column_bytes() const { return static_cast<i32>(column_bytes_); }
    i32 row_bytes() const { return static_cast<i32>(used_bytes() + gap_bytes()); }

    /// Whether anything was written between the rows or past the end of the last.
    bool padding_touched() const;
    /// Whether anything was written before the first row, which a layout with an offset can tell.
    bool lead_touched() const;

private:
    static constexpr size_t padding = 20;
    static constexpr std::byte padding_value{0xFF};

    size_t used_bytes() const { return column_bytes_ * static_cast<size_t>(rect_.width()); }
    size_t gap_bytes() const { return padding + static_cast<size_t>(layout_.extra_row_bytes); }
    std::byte* first_row() const { return block_.data() + layout_.offset; }
    std::byte* row(i32 y) const { return first_row() + i64{y - rect_.top} * row_bytes(); }

    block_c block_;
    ps::rect32_t rect_{};
    i32 lo_plane_ = 0;
    size_t column_bytes_ = 0;
    tile_layout_t layout_;
};

}  // namespace quillmark::qmkit::host

#pragma once

#include <array>

#include "sys/io/stream.h"

namespace quillmark::qmkit::sys::stream {

/// Scrambles what passes to and from its inner stream: byte k is XORed with entry k mod 256 of a
/// table derived from a key. This deters casual editing; it is not encryption.
class hash_c : public xclass_c<stream_c, cid::stream_hash> {
public:
    using table_t = std::array<u8, 256>;

    explicit hash_c(std::string_view key);

    bool open_write() override;
    bool write(std::span<const u8> bytes) override;
    bool open_read() override;
    bool read(std::span<u8> bytes) override;

    /// The identity permutation after `passes` x 256 swaps.
    static table_t shuffle_table(u32 seed, u32 passes);
    /// Pearson's hash (CACM 33(6), 1990), started from the length.
    static u8 table_hash(const table_t& table, std::span<const u8> bytes);

private:
    void scramble(std::span<u8> bytes, u8 index) const;

    /// The table twice over, so that the 256 entries from any index on lie in a row.
    std::array<u8, 512> table_;
    u8 index_ = 0;
};

/// The key of object files: the build setting QM_STREAM_KEY.
std::string_view object_file_key();

}  // namespace quillmark::qmkit::sys::stream

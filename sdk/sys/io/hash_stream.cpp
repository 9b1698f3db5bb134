#include "sys/io/hash_stream.h"

#include <algorithm>
#include <cstring>
#include <numeric>

#include "sys/io/vfile.h"

namespace quillmark::qmkit::sys::stream {
namespace {

// The seed, the pass count and the mixing function are part of the file format, and frozen. An
// object file (.vgb, .qsc) written with other values or another key cannot be read.
constexpr u32 table_seed = 0x514D4B54;
constexpr u32 table_passes = 4;

constexpr u32 mix(u32 x) {
    x = (x ^ x >> 16) * 0x7FEB352D;
    x = (x ^ x >> 15) * 0x846CA68B;
    return x ^ x >> 16;
}

constexpr size_t period = std::tuple_size_v<hash_c::table_t>;
constexpr size_t write_chunk = 1024;
/// Small enough to be still in the cache when it is unscrambled.
constexpr size_t read_chunk = 256 * 1024;
static_assert(read_chunk % period == 0, "every chunk of a read begins at the same index");

}  // namespace

hash_c::hash_c(std::string_view key) {
    const u8 key_hash = table_hash(shuffle_table(table_seed, table_passes), bytes_of(key));
    const table_t table = shuffle_table(key_hash, table_passes);
    std::ranges::copy(table, table_.begin());
    std::ranges::copy(table, table_.begin() + period);
}

bool hash_c::open_write() {
    index_ = 0;
    return stream_c::open_write();
}

bool hash_c::write(std::span<const u8> bytes) {
    std::array<u8, write_chunk> scratch;
    for (size_t at = 0; at < bytes.size(); at += write_chunk) {
        const auto chunk = std::span(scratch).first(std::min(write_chunk, bytes.size() - at));
        std::memcpy(chunk.data(), &bytes[at], chunk.size());
        scramble(chunk, index_);
        index_ = static_cast<u8>(index_ + chunk.size());
        if (!stream_c::write(chunk)) return false;
    }
    return true;
}

bool hash_c::open_read() {
    index_ = 0;
    return stream_c::open_read();
}

bool hash_c::read(std::span<u8> bytes) {
    size_t at = 0;
    do {
        const auto chunk = bytes.subspan(at, std::min(read_chunk, bytes.size() - at));
        if (!stream_c::read(chunk)) return false;
        scramble(chunk, index_);
        at += chunk.size();
    } while (at < bytes.size());
    index_ = static_cast<u8>(index_ + bytes.size());
    return true;
}

void hash_c::scramble(std::span<u8> bytes, u8 index) const {
    const u8* mask = &table_[index];
    size_t at = 0;
    for (; at + sizeof(u64) <= bytes.size(); at += sizeof(u64)) {
        u64 word, mask_word;
        std::memcpy(&word, &bytes[at], sizeof word);
        std::memcpy(&mask_word, mask + at % period, sizeof mask_word);
        word ^= mask_word;
        std::memcpy(&bytes[at], &word, sizeof word);
    }
    for (; at < bytes.size(); ++at) bytes[at] ^= mask[at % period];
}

hash_c::table_t hash_c::shuffle_table(u32 seed, u32 passes) {
    table_t table;
    std::iota(table.begin(), table.end(), u8{0});
    u32 counter = mix(seed);
    for (size_t swap = 0; swap < passes * period; ++swap, counter += 2)
        std::swap(table[mix(counter) % period], table[mix(counter + 1) % period]);
    return table;
}

u8 hash_c::table_hash(const table_t& table, std::span<const u8> bytes) {
    auto hash = static_cast<u8>(bytes.size());
    for (const u8 byte : bytes) hash = table[hash ^ byte];
    return hash;
}

std::string_view object_file_key() { return QM_STREAM_KEY; }

}  // namespace quillmark::qmkit::sys::stream

#pragma once

#include <bit>
#include <span>
#include <string_view>

#include "sys/integers.h"
#include "sys/text/string.h"
#include "sys/vec.h"

namespace quillmark::qmkit::sys {

static_assert(std::endian::native == std::endian::little, "values are stored as they lie in memory");

/// How values are stored, for streams and the serialiser alike: little-endian, unaligned and
/// untagged. Every operation answers whether all of its bytes went through.
class typed_io_c {
public:
    [[nodiscard]] virtual bool write(std::span<const u8> bytes) = 0;
    [[nodiscard]] virtual bool read(std::span<u8> bytes) = 0;
    /// The number of bytes left to read. Check every stored size against it before allocating.
    virtual u64 remaining() const = 0;

    [[nodiscard]] bool write_raw(const void* data, size_t size) { return write({static_cast<const u8*>(data), size}); }
    [[nodiscard]] bool write_u8(u8 value) { return write_value(value); }
    [[nodiscard]] bool write_u16(u16 value) { return write_value(value); }
    [[nodiscard]] bool write_u32(u32 value) { return write_value(value); }
    [[nodiscard]] bool write_i32(i32 value) { return write_value(value); }
    [[nodiscard]] bool write_u64(u64 value) { return write_value(value); }
    [[nodiscard]] bool write_float(float value) { return write_value(value); }
    /// Sizes and counts are stored as their low 32 bits.
    [[nodiscard]] bool write_size(size_t value) { return write_u32(static_cast<u32>(value)); }
    [[nodiscard]] bool write_vec3f(const vec3_t& value);
    [[nodiscard]] bool write_vec3f_as_double(const vec3_t& value);
    /// A count, then that many bytes.
    [[nodiscard]] bool write_string(std::string_view text);
    /// A count, then that many 16-bit units.
    [[nodiscard]] bool write_wstring(std::wstring_view text);
    /// 16-bit units without a count.
    [[nodiscard]] bool write_units(std::wstring_view text);
    [[nodiscard]] bool write_fill(size_t count, u8 value);

    [[nodiscard]] bool read_raw(void* data, size_t size) { return read({static_cast<u8*>(data), size}); }
    [[nodiscard]] bool read_u8(u8& value) { return read_value(value); }
    [[nodiscard]] bool read_u16(u16& value) { return read_value(value); }
    [[nodiscard]] bool read_u32(u32& value) { return read_value(value); }
    [[nodiscard]] bool read_i32(i32& value) { return read_value(value); }
    [[nodiscard]] bool read_u64(u64& value) { return read_value(value); }
    [[nodiscard]] bool read_float(float& value) { return read_value(value); }
    [[nodiscard]] bool read_size(size_t& value);
    [[nodiscard]] bool read_vec3f(vec3_t& value);
    [[nodiscard]] bool read_vec3f_as_double(vec3_t& value);
    /// Stored NULs are dropped. When the data ends early, `text` holds as much as there was.
    [[nodiscard]] bool read_string(string_c& text);
    [[nodiscard]] bool read_wstring(wstring_c& text);
    [[nodiscard]] bool read_units(size_t count, wstring_c& text);
    [[nodiscard]] bool skip(u64 count);

protected:
    ~typed_io_c() = default;

private:
    template <class T>
    bool write_value(const T& value) {
        return write_raw(&value, sizeof value);
    }
    template <class T>
    bool read_value(T& value) {
        return read_raw(&value, sizeof value);
    }
};

}  // namespace quillmark::qmkit::sys

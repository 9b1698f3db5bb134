#include "sys/io/typed_io.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace quillmark::qmkit::sys {
namespace {

constexpr size_t chunk_size = 1024;

/// Reads `count` characters, each stored as a `Unit`, or as many as the data holds.
template <class Unit, class C>
bool read_text(typed_io_c& in, size_t count, xstring_c<C>& text) {
    std::vector<Unit> units(std::min<u64>(count, in.remaining() / sizeof(Unit)));
    const bool read = in.read_raw(units.data(), units.size() * sizeof(Unit));
    const bool complete = read && units.size() == count;
    if (!read) units.clear();
    std::erase(units, Unit{});
    text = xstring_c<C>(std::basic_string<C>(units.begin(), units.end()));
    return complete;
}

template <class T>
bool read_triple(typed_io_c& in, vec3_t& value) {
    std::array<T, 3> stored{};
    if (!in.read_raw(stored.data(), sizeof stored)) return false;
    value = {static_cast<float>(stored[0]), static_cast<float>(stored[1]), static_cast<float>(stored[2])};
    return true;
}

}  // namespace

bool typed_io_c::write_vec3f(const vec3_t& value) { return write_value(std::array{value.x, value.y, value.z}); }

bool typed_io_c::write_vec3f_as_double(const vec3_t& value) {
    return write_value(std::array<double, 3>{value.x, value.y, value.z});
}

bool typed_io_c::write_string(std::string_view text) {
    return write_size(text.size()) && write_raw(text.data(), text.size());
}

bool typed_io_c::write_wstring(std::wstring_view text) { return write_size(text.size()) && write_units(text); }

bool typed_io_c::write_units(std::wstring_view text) {
    return std::ranges::all_of(text, [this](wchar_t unit) { return write_u16(static_cast<u16>(unit)); });
}

bool typed_io_c::write_fill(size_t count, u8 value) {
    std::array<u8, chunk_size> chunk;
    chunk.fill(value);
    for (size_t done = 0; done < count; done += chunk_size)
        if (!write_raw(chunk.data(), std::min(chunk_size, count - done))) return false;
    return true;
}

bool typed_io_c::read_size(size_t& value) {
    u32 stored = 0;
    const bool ok = read_u32(stored);
    value = stored;
    return ok;
}

bool typed_io_c::read_vec3f(vec3_t& value) { return read_triple<float>(*this, value); }

bool typed_io_c::read_vec3f_as_double(vec3_t& value) { return read_triple<double>(*this, value); }

bool typed_io_c::read_string(string_c& text) {
    size_t count = 0;
    return read_size(count) && read_text<char>(*this, count, text);
}

bool typed_io_c::read_wstring(wstring_c& text) {
    size_t count = 0;
    return read_size(count) && read_units(count, text);
}

bool typed_io_c::read_units(size_t count, wstring_c& text) { return read_text<u16>(*this, count, text); }

bool typed_io_c::skip(u64 count) {
    std::array<u8, chunk_size> chunk;
    for (u64 done = 0; done < count; done += chunk_size)
        if (!read_raw(chunk.data(), std::min<u64>(chunk_size, count - done))) return false;
    return true;
}

}  // namespace quillmark::qmkit::sys

#pragma once

#include <cstring>
#include <vector>

#include "sys/img/image.h"

namespace quillmark::qmkit::test {

/// An image of the given components, as many rows high as they fill.
template <class T = u8>
sys::img_c image_of(sys::pixel_format format, int width, const std::vector<T>& components) {
    const size_t size = components.size() * sizeof(T);
    sys::img_c image(width, static_cast<int>(size / width / sys::img_c::bytes_per_pixel(format)), format);
    std::memcpy(image.pixels(), components.data(), size);
    return image;
}

template <class T = u8>
std::vector<T> components_of(const sys::img_c& image) {
    const T* first = reinterpret_cast<const T*>(image.pixels());
    return {first, first + image.bytes().size() / sizeof(T)};
}

/// Bytes assembled by hand, little-endian.
struct bytes_t : std::vector<u8> {
    bytes_t& add(std::initializer_list<int> values, int size = 1) {
        for (const int value : values) {
            for (int i = 0; i < size; ++i) push_back(static_cast<u8>(value >> 8 * i));
        }
        return *this;
    }

    bytes_t& text(std::string_view characters, int size = 1) {
        for (const char c : characters) add({c}, size);
        return *this;
    }

    bytes_t& zeros(size_t count) {
        resize(size() + count);
        return *this;
    }

    /// A copy with the bytes from `offset` on replaced.
    bytes_t with(size_t offset, std::initializer_list<u8> values) const {
        bytes_t changed = *this;
        for (const u8 value : values) changed.at(offset++) = value;
        return changed;
    }
};

}  // namespace quillmark::qmkit::test

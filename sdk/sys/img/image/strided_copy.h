#pragma once

#include <cstring>

#include "sys/integers.h"

namespace quillmark::qmkit::sys::img {

/// Copies `count` components of 1, 2 or 4 bytes between a plane and the pixels that interleave it.
/// Strides are in bytes; a source stride of 0 repeats one component.
inline void strided_copy(const u8* from, size_t from_stride, u8* to, size_t to_stride, size_t size, size_t count) {
    // A size known to the compiler makes each copy one instruction instead of a call.
    const auto copy = [&]<class T>(T) {
        for (size_t i = 0; i < count; ++i) std::memcpy(to + i * to_stride, from + i * from_stride, sizeof(T));
    };
    switch (size) {
    case 1: return copy(u8{});
    case 2: return copy(u16{});
    default: return copy(u32{});
    }
}

}  // namespace quillmark::qmkit::sys::img

#pragma once

#include "sys/integers.h"

namespace quillmark::qmkit::sys {

struct rgb8_c {
    u8 r = 0, g = 0, b = 0;

    friend constexpr bool operator==(rgb8_c, rgb8_c) = default;
};

struct rgba8_c {
    u8 r = 0, g = 0, b = 0, a = 255;

    constexpr rgb8_c rgb() const { return {r, g, b}; }

    friend constexpr bool operator==(rgba8_c, rgba8_c) = default;
};

}  // namespace quillmark::qmkit::sys

#pragma once

#include "sys/integers.h"

/// The bits of a stage mask, in the order the stages run. Higher bits are the caller's own.
namespace quillmark::qmkit::vel::stage {

inline constexpr u32 despeckle = 0x01;
inline constexpr u32 fringe = 0x02;
inline constexpr u32 bloom = 0x04;
inline constexpr u32 glare = 0x08;
inline constexpr u32 vignetting = 0x10;
inline constexpr u32 grain = 0x20;
inline constexpr u32 tonemap = 0x40;  ///< with the colour pass, which comes last of all
inline constexpr u32 sharpen = 0x80;
inline constexpr u32 all = 0xFF;

}  // namespace quillmark::qmkit::vel::stage

// Photoshop's plug-in interface on 64-bit Windows: the types and numbers that every module needs.
// These declarations are our own. Each names only the members that we use, and asserts where they lie.
#pragma once

#include <cstddef>
#include <cstdint>

#include "sys/integers.h"

/// Holds the build to the byte at which the host expects a member.
#define QM_AT(type, member, offset) static_assert(offsetof(type, member) == (offset))

namespace quillmark::qmkit::ps {

using boolean_t = u8;  ///< any value but 0 is true
using fixed_t = i32;   ///< 16.16
using code_t = u32;    ///< four characters, the first in the top byte

/// Members of a host record that we leave alone.
template <size_t bytes>
using gap_t = std::byte[bytes];

consteval code_t code(const char (&text)[5]) {
    code_t packed = 0;
    for (int i = 0; i < 4; ++i) packed = packed << 8 | static_cast<u8>(text[i]);
    return packed;
}

inline constexpr fixed_t fixed_one = 0x10000;

/// White in a 16-bit document.
inline constexpr i32 full_scale_16 = 32768;

/// A host may answer with codes that are not named here; they are passed on as they are.
enum class result_t : i16 {
    ok = 0,
    cannot_open = -23,
    bad_argument = -50,
    no_memory = -108,
    null_handle = -109,
    cancelled = -128,
    missing_parameter = -1715,
    bad_parameters = -30100,
    bad_mode = -30101,
    cannot_read = -30501,
    host_insufficient = -30900,
};

enum class image_mode_t : i16 {
    bitmap,
    grey,
    indexed,
    rgb,
    cmyk,
    hsl,
    hsb,
    multichannel,
    duotone,
    lab,
    grey16,
    rgb48,
    lab48,
    cmyk64,
    multichannel16,
    duotone16,
    rgb96,
    grey32,
};

template <class T>
struct xpoint_t {
    T v, h;
};

/// Bottom and right are exclusive.
template <class T>
struct xrect_t {
    T top, left, bottom, right;

    constexpr i32 width() const { return right - left; }
    constexpr i32 height() const { return bottom - top; }
    constexpr bool empty() const { return right <= left || bottom <= top; }
    bool operator==(const xrect_t&) const = default;
};

using point16_t = xpoint_t<i16>;
using point32_t = xpoint_t<i32>;
using rect16_t = xrect_t<i16>;
using rect32_t = xrect_t<i32>;

constexpr rect32_t to_rect32(rect16_t r) { return {r.top, r.left, r.bottom, r.right}; }

/// Cuts each coordinate to its low 16 bits.
constexpr rect16_t to_rect16(rect32_t r) {
    return {static_cast<i16>(r.top), static_cast<i16>(r.left), static_cast<i16>(r.bottom), static_cast<i16>(r.right)};
}

/// A module's `PluginMain`. `data` is one word that the host keeps for the module between calls.
using entry_t = void (*)(i16 selector, void* record, std::intptr_t* data, i16* result);

using abort_proc_t = boolean_t (*)();
using progress_proc_t = void (*)(i32 done, i32 total);
using advance_proc_t = result_t (*)();

struct platform_data_t {
    void* window;  ///< owns the module's dialogs
};
QM_AT(platform_data_t, window, 0);

struct basic_suite_t;

/// What selector 0 of any module receives in place of its usual record.
struct about_record_t {
    platform_data_t* platform_data;
    const basic_suite_t* basic;
    gap_t<256> unused;
};
QM_AT(about_record_t, platform_data, 0);
QM_AT(about_record_t, basic, 8);
static_assert(sizeof(about_record_t) == 272);

}  // namespace quillmark::qmkit::ps

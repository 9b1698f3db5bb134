#pragma once

#include <string_view>

#include "sys/integers.h"

namespace quillmark::qmkit::sys::ui {

/// The bits of a modifier mask. The left and the right key count alike.
namespace modifier {

inline constexpr u32 ctrl = 0x1;
inline constexpr u32 shift = 0x2;
inline constexpr u32 alt = 0x4;

}  // namespace modifier

/// Virtual-key codes. Those of digits and letters are their upper-case ASCII codes.
namespace virtual_key {

inline constexpr u32 backspace = 8;
inline constexpr u32 tab = 9;
inline constexpr u32 enter = 13;
inline constexpr u32 escape = 27;
inline constexpr u32 space = 32;
inline constexpr u32 end = 35;
inline constexpr u32 home = 36;
inline constexpr u32 left = 37;
inline constexpr u32 up = 38;
inline constexpr u32 right = 39;
inline constexpr u32 down = 40;
inline constexpr u32 insert = 45;
inline constexpr u32 del = 46;
inline constexpr u32 f1 = 112;

}  // namespace virtual_key

struct key_t {
    u32 vk = 0;
    u8 ch = 0;  ///< What the key types with the modifiers now held; 0 for nothing.

    constexpr bool has_char() const { return ch != 0; }
    constexpr bool is_left() const { return vk == virtual_key::left; }
    constexpr bool is_right() const { return vk == virtual_key::right; }
    constexpr bool is_home() const { return vk == virtual_key::home; }
    constexpr bool is_end() const { return vk == virtual_key::end; }
    constexpr bool is_backspace() const { return vk == virtual_key::backspace; }
    constexpr bool is_delete() const { return vk == virtual_key::del; }
    constexpr bool is_enter() const { return vk == virtual_key::enter; }
};

key_t key_from_vk(u32 vk);

/// The state of the keys at this moment, which may be later than the message being handled. `which` is a single bit.
bool os_is_modifier_down(u32 which);
u32 os_modifier_mask();

/// The key that a text such as "Ctrl+C", "Shift+Ins" or "F5" names, or 0 when it names none or `modifiers` do not fit.
/// A text with a prefix tolerates further modifiers; one without tolerates none.
u32 shortcut_to_vk(std::wstring_view shortcut, u32 modifiers);

}  // namespace quillmark::qmkit::sys::ui

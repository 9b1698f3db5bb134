#pragma once

#include <cstring>
#include <optional>
#include <span>
#include <type_traits>

#include "sys/integers.h"

// What controls drag to each other: see `wnd_c::do_drag_drop`, `wnd_c::enable_drop_target` and `wnd_c::on_drop`.
namespace quillmark::qmkit::sys::ui::dnd {

inline constexpr u32 fmt_color = 0x777AF5D;          ///< Three floats: red, green and blue.
inline constexpr u32 fmt_browser_item = 0x7C10451;   ///< `u64`: an index in the browser that is the source.
inline constexpr u32 fmt_plug = 0xCD57B9E;           ///< `object_c`: a plug.
inline constexpr u32 fmt_material = 0x879F386;       ///< `u64`: a node's uid.
inline constexpr u32 fmt_new_node = 0x4980141;       ///< `u64`: a node's class id.
inline constexpr u32 fmt_existing_node = 0xB7E683C;  ///< `u64`: an index among the source explorer's existing nodes.

/// A value as the data of a drag: `do_drag_drop(dnd::fmt_color, dnd::pack(color))`.
template <class T>
requires std::is_trivially_copyable_v<T> std::span<const u8> pack(const T& value) {
    return {reinterpret_cast<const u8*>(&value), sizeof value};
}

/// The value in the data of a drop; none when the data has another size.
template <class T>
requires std::is_trivially_copyable_v<T> std::optional<T> unpack(std::span<const u8> data) {
    if (data.size() != sizeof(T)) return std::nullopt;
    T value;
    std::memcpy(&value, data.data(), sizeof value);
    return value;
}

}  // namespace quillmark::qmkit::sys::ui::dnd

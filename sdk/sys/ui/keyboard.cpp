#include "sys/ui/keyboard.h"

#include <windows.h>

#include "sys/text/text.h"

namespace quillmark::qmkit::sys::ui {
namespace {

struct modifier_t {
    u32 bit;
    std::wstring_view prefix;
    int left_key, right_key;
};

constexpr modifier_t modifier_keys[] = {
    {modifier::ctrl, L"Ctrl+", VK_LCONTROL, VK_RCONTROL},
    {modifier::shift, L"Shift+", VK_LSHIFT, VK_RSHIFT},
    {modifier::alt, L"Alt+", VK_LMENU, VK_RMENU},
};

constexpr std::wstring_view function_keys[] = {L"F1", L"F2", L"F3", L"F4",  L"F5",  L"F6",
                                               L"F7", L"F8", L"F9", L"F10", L"F11", L"F12"};

u32 key_named(std::wstring_view name) {
    if (name.size() == 1) return is_digit(name[0]) || (name[0] >= 'A' && name[0] <= 'Z') ? name[0] : 0;
    for (u32 i = 0; i < std::size(function_keys); ++i) {
        if (name == function_keys[i]) return virtual_key::f1 + i;
    }
    if (name == L"Space") return virtual_key::space;
    if (name == L"Supr") return virtual_key::del;
    if (name == L"Ins") return virtual_key::insert;
    return 0;
}

}  // namespace

key_t key_from_vk(u32 vk) {
    BYTE state[256] = {};
    WORD typed = 0;
    const bool types = GetKeyboardState(state) && ToAscii(vk, 0, state, &typed, 0) == 1;
    return {vk, types ? LOBYTE(typed) : u8{0}};
}

bool os_is_modifier_down(u32 which) {
    for (const modifier_t& key : modifier_keys) {
        if (key.bit == which) return GetAsyncKeyState(key.left_key) < 0 || GetAsyncKeyState(key.right_key) < 0;
    }
    return false;
}

u32 os_modifier_mask() {
    u32 mask = 0;
    for (const modifier_t& key : modifier_keys) mask |= os_is_modifier_down(key.bit) ? key.bit : 0;
    return mask;
}

u32 shortcut_to_vk(std::wstring_view shortcut, u32 modifiers) {
    for (const modifier_t& key : modifier_keys) {
        if (!shortcut.starts_with(key.prefix)) continue;
        return modifiers & key.bit ? key_named(shortcut.substr(key.prefix.size())) : 0;
    }
    return modifiers == 0 ? key_named(shortcut) : 0;
}

}  // namespace quillmark::qmkit::sys::ui

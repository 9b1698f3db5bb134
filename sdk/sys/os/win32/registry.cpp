#include "sys/os/registry.h"

#include <windows.h>

#include <memory>
#include <type_traits>
#include <vector>

namespace quillmark::qmkit::sys::os {
namespace {

struct key_closer_t {
    void operator()(HKEY key) const { RegCloseKey(key); }
};

using key_ptr = std::unique_ptr<std::remove_pointer_t<HKEY>, key_closer_t>;

HKEY root_of(const registry_value_t& value) { return value.current_user ? HKEY_CURRENT_USER : HKEY_LOCAL_MACHINE; }

key_ptr open_for_reading(const registry_value_t& value) {
    HKEY key = nullptr;
    const LSTATUS status =
        RegOpenKeyExW(root_of(value), wstring_c(value.subkey).c_str(), 0, KEY_READ | KEY_WOW64_64KEY, &key);
    return key_ptr(status == ERROR_SUCCESS ? key : nullptr);
}

key_ptr open_for_writing(const registry_value_t& value) {
    HKEY key = nullptr;
    const LSTATUS status =
        RegCreateKeyExW(root_of(value), wstring_c(value.subkey).c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                        KEY_WRITE | KEY_WOW64_64KEY, nullptr, &key, nullptr);
    return key_ptr(status == ERROR_SUCCESS ? key : nullptr);
}

}  // namespace

bool write_registry_text(const registry_value_t& value, std::wstring_view text) {
    const key_ptr key = open_for_writing(value);
    if (!key) return false;

    const wstring_c data(text);
    const auto bytes = static_cast<DWORD>((data.length() + 1) * sizeof(WCHAR));
    return RegSetValueExW(key.get(), wstring_c(value.name).c_str(), 0, REG_SZ,
                          reinterpret_cast<const BYTE*>(data.c_str()), bytes) == ERROR_SUCCESS;
}

std::optional<wstring_c> read_registry_text(const registry_value_t& value, size_t capacity) {
    const key_ptr key = open_for_reading(value);
    if (!key) return std::nullopt;

    // A value need not be terminated, so the buffer has one more unit than is offered.
    std::vector<WCHAR> data(capacity + 1);
    auto bytes = static_cast<DWORD>(capacity * sizeof(WCHAR));
    if (RegQueryValueExW(key.get(), wstring_c(value.name).c_str(), nullptr, nullptr,
                         reinterpret_cast<BYTE*>(data.data()), &bytes) != ERROR_SUCCESS)
        return std::nullopt;
    data[bytes / sizeof(WCHAR)] = 0;
    return wstring_c(data.data());
}

}  // namespace quillmark::qmkit::sys::os

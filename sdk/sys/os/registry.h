#pragma once

#include <optional>
#include <string_view>

#include "sys/integers.h"
#include "sys/text/string.h"

/// Text values in the 64-bit view of the registry. Systems without one keep the values until the process ends.
namespace quillmark::qmkit::sys::os {

struct registry_value_t {
    bool current_user;  ///< Under HKEY_CURRENT_USER, else under HKEY_LOCAL_MACHINE.
    std::wstring_view subkey;
    std::wstring_view name;
};

/// Stores a string value, creating its key when needed.
bool write_registry_text(const registry_value_t& value, std::wstring_view text);

/// Reads a value of any type as text; nothing when it is absent or exceeds `capacity` units with its terminator.
std::optional<wstring_c> read_registry_text(const registry_value_t& value, size_t capacity);

}  // namespace quillmark::qmkit::sys::os

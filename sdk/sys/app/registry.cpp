#include "sys/app/registry.h"

#include <algorithm>

#include "sys/os/registry.h"
#include "sys/text/text.h"

namespace quillmark::qmkit::sys {

bool is_app_key(const char* key) {
    constexpr std::string_view prefix = "Software\\";
    const std::string_view text = key ? key : "";
    return std::ranges::count(text, '\\') == 2 && !text.ends_with('\\') &&
           xstrncmp(key, prefix.data(), prefix.size(), false) == 0;
}

bool reg_write_path(std::wstring_view subkey, std::wstring_view name, const path_c& path, bool current_user) {
    return !subkey.empty() && !name.empty() && os::write_registry_text({current_user, subkey, name}, path);
}

bool reg_read_path(std::wstring_view subkey, std::wstring_view name, path_c& out, std::wstring_view fallback,
                   bool current_user) {
    constexpr size_t capacity = 260;
    const bool named = !subkey.empty() && !name.empty();
    const auto text = named ? os::read_registry_text({current_user, subkey, name}, capacity) : std::nullopt;
    out.assign(text ? text->view() : fallback);
    return text.has_value();
}

}  // namespace quillmark::qmkit::sys

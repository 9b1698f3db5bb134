#include "sys/os/posix/native_text.h"

#include <algorithm>

namespace quillmark::qmkit::sys::os {

std::string to_native(std::wstring_view text) {
    const auto is_surrogate = [&](size_t i, u32 first) {
        return i < text.size() && char_code(text[i]) - first < 0x400;
    };
    std::string native;
    for (size_t i = 0; i < text.size(); ++i) {
        u32 code = char_code(text[i]);
        if (is_surrogate(i, 0xD800) && is_surrogate(i + 1, 0xDC00))
            code = 0x10000 + ((code - 0xD800) << 10) + (char_code(text[++i]) - 0xDC00);
        char bytes[utf8_max_bytes];
        native.append(bytes, utf8_encode_char(bytes, code));
    }
    return native;
}

std::string to_native_path(std::wstring_view path) {
    std::string native = to_native(path);
    std::ranges::replace(native, '\\', '/');
    return native;
}

wstring_c from_native(std::string_view text) {
    wstring_c wide;
    return wide.assign_utf8(text) ? wide : widen(text);
}

}  // namespace quillmark::qmkit::sys::os

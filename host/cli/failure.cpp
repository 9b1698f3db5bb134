#include "host/cli/failure.h"

#include <windows.h>

namespace quillmark::qmkit::host {

failure_t misuse(std::string_view message) { return {2, std::string(message)}; }

failure_t failure(std::string_view cause, ps::result_t result) {
    return {1, std::string(cause) + " (result " + std::to_string(static_cast<int>(result)) + ")"};
}

const char* describe(ps::result_t result) {
    switch (result) {
    case ps::result_t::cannot_open: return "the file cannot be opened";
    case ps::result_t::no_memory: return "there is not enough memory";
    case ps::result_t::cancelled: return "cancelled";
    case ps::result_t::bad_mode: return "the image's mode is not supported";
    case ps::result_t::cannot_read: return "the file is damaged, too large or of an unknown kind";
    case ps::result_t::host_insufficient: return "the host lacks a service that the plug-in needs";
    default: return "the plug-in reported an error";
    }
}

std::string utf8(std::wstring_view text) {
    // The SDK's `to_utf8` writes a surrogate pair as two characters, which other programs do not read.
    const auto units = static_cast<int>(text.size());
    std::string bytes(text.size() * 3, '\0');
    const int length = WideCharToMultiByte(CP_UTF8, 0, text.data(), units, bytes.data(), units * 3, nullptr, nullptr);
    return bytes.substr(0, static_cast<size_t>(length));
}

}  // namespace quillmark::qmkit::host

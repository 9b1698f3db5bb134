#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "sys/io/marshal.h"

namespace quillmark::qmkit::test {

/// The bytes that pairs of hexadecimal digits stand for. Blanks between pairs are passed over.
inline std::string from_hex(std::string_view digits) {
    std::string bytes;
    for (size_t at = 0; (at = digits.find_first_not_of(' ', at)) != digits.npos; at += 2)
        bytes += static_cast<char>(std::stoi(std::string(digits.substr(at, 2)), nullptr, 16));
    return bytes;
}

inline sys::vfile_c file_of(std::string_view bytes, std::wstring_view name = L"test") {
    return {name, sys::bytes_of(bytes)};
}

/// What `write`, which must answer true, sends to the serialiser that it is given.
std::string written_by(auto write) {
    sys::vfile_c file;
    sys::marshal_c out;
    out.open_write(file);
    EXPECT_TRUE(write(out));
    EXPECT_TRUE(out.close());
    return std::string(file.text());
}

/// A serialiser that reads some bytes.
struct reader_t {
    explicit reader_t(std::string_view bytes) : file(file_of(bytes)) { in.open_read(file); }

    sys::vfile_c file;
    sys::marshal_c in;
};

}  // namespace quillmark::qmkit::test

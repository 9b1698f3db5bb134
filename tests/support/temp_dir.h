#pragma once

#include <span>
#include <string>
#include <string_view>

#include "sys/text/string.h"

namespace quillmark::qmkit::test {

/// A new folder that is removed with all it holds. Its files are reached without the SDK's own file functions.
class temp_dir_c {
public:
    temp_dir_c();
    ~temp_dir_c();
    temp_dir_c(const temp_dir_c&) = delete;
    temp_dir_c& operator=(const temp_dir_c&) = delete;

    const sys::wstring_c& path() const { return path_; }

    /// The path of a file in the folder.
    sys::wstring_c operator/(std::wstring_view name) const { return path_ + L"/" + name; }

    /// Returns the path of the file written.
    sys::wstring_c write(std::wstring_view name, std::string_view bytes) const;
    sys::wstring_c write(std::wstring_view name, std::span<const u8> bytes) const;

    /// The bytes of a file; none when it is missing.
    std::string read(std::wstring_view name) const;

private:
    sys::wstring_c path_;
};

}  // namespace quillmark::qmkit::test

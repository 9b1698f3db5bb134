#pragma once

#include <compare>
#include <string_view>

#include "sys/integers.h"
#include "sys/text/string.h"

namespace quillmark::qmkit::sys {

enum class path_mode : u32 {
    backslash = 1,    ///< Windows paths; absolute with a drive or two leading backslashes.
    slash = 2,        ///< Case-sensitive; absolute with a leading separator.
    slash_drive = 3,  ///< Windows paths written with forward slashes; absolute with a drive.
};

template <class C>
class xpath_c;

/// A file path of any length, always in canonical form: one kind of separator, none repeated, and "." and ".."
/// resolved in the folder part (a final ".." is a file name and stays).
template <>
class xpath_c<wchar_t> {
public:
    xpath_c() = default;
    explicit xpath_c(std::wstring_view text, path_mode mode = path_mode::backslash);

    /// Empties the path and gives it a mode.
    void reset(path_mode mode = path_mode::backslash);
    void clear() { reset(mode_); }
    xpath_c& assign(std::wstring_view text);

    /// Adds a folder or file name, after a separator unless the path is empty.
    xpath_c& append(std::wstring_view part);
    /// Adds an extension or a suffix, without a separator.
    xpath_c& append_text(std::wstring_view text);
    xpath_c& set_trailing_separator(bool on);

    /// False for the empty path, which is also what a ".." above the root of an absolute path leaves.
    bool valid() const { return !text_.empty(); }
    path_mode mode() const { return mode_; }
    wchar_t separator() const { return mode_ == path_mode::backslash ? L'\\' : L'/'; }
    const wstring_c& text() const { return text_; }
    const wchar_t* c_str() const { return text_.c_str(); }
    operator std::wstring_view() const { return text_; }

    /// Orders by text; the case of ASCII letters counts only when this path's mode is `slash`.
    std::weak_ordering operator<=>(const xpath_c& other) const;
    bool operator==(const xpath_c& other) const { return (*this <=> other) == 0; }

    // The parts of any path text, with either kind of separator. The examples cut C:\a\b.tar.gz.
    static wstring_c get_drive(std::wstring_view path);      ///< "C:"
    static wstring_c get_dir(std::wstring_view path);        ///< "\a\"
    static wstring_c get_drive_dir(std::wstring_view path);  ///< "C:\a\"
    static wstring_c get_filename(std::wstring_view path);   ///< "b.tar.gz"; never holds a separator.
    static wstring_c get_extension(std::wstring_view path);  ///< ".gz"; a ":stream" suffix is part of it.

private:
    void normalize();

    path_mode mode_ = path_mode::backslash;
    wstring_c text_;
};

using path_c = xpath_c<wchar_t>;

}  // namespace quillmark::qmkit::sys

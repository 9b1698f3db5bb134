#pragma once

#include <cstdio>
#include <memory>
#include <span>
#include <string_view>

#include "sys/integers.h"
#include "sys/io/path.h"
#include "sys/os/file_system.h"

namespace quillmark::qmkit::sys {

/// Owns an open C file, or none; every operation on none fails. Writers end with `close`, since buffered bytes
/// only meet a full disk there.
class file_handle_c {
public:
    file_handle_c() = default;
    explicit file_handle_c(std::FILE* file) : file_(file) {}

    explicit operator bool() const { return file_ != nullptr; }
    std::FILE* get() const { return file_.get(); }

    /// Fills all of `bytes`; false when the file ends first.
    [[nodiscard]] bool read(std::span<u8> bytes) { return read_some(bytes) == bytes.size(); }
    /// Fills as much of `bytes` as the file has left, and tells how much that was.
    [[nodiscard]] size_t read_some(std::span<u8> bytes);
    [[nodiscard]] bool write(std::span<const u8> bytes);
    [[nodiscard]] bool write(std::string_view text);
    bool flush();

    /// Moves to a byte offset from the start.
    [[nodiscard]] bool seek(i64 offset);
    /// The byte offset from the start, or -1.
    i64 tell() const;
    /// The size in bytes, or -1; the position stays.
    i64 size();

    /// True when a file was open and neither the close nor any transfer before it met an error.
    [[nodiscard]] bool close();

private:
    struct closer_t {
        void operator()(std::FILE* file) const { std::fclose(file); }
    };

    std::unique_ptr<std::FILE, closer_t> file_;
};

/// Opens a file with the C library's mode letters (L"rb", L"wb", L"at+"...); other processes may share it.
[[nodiscard]] file_handle_c file_open(std::wstring_view path, std::wstring_view mode);
/// True for a file and for a folder.
bool file_exists(std::wstring_view path);
/// The size in bytes; -1 when the file cannot be opened.
i64 file_size(std::wstring_view path);

/// Creates one folder; false also when it exists already.
bool make_dir(std::wstring_view path);
/// Creates every missing folder of the path; true when the path names a folder afterwards.
bool make_dirs(std::wstring_view path);

// A folder that the system cannot name is the empty path.
path_c temp_folder(bool create);
path_c special_folder(shell_folder folder);
/// The folder `name` in the maker's folder of the user's application data; nothing is created.
path_c user_folder(std::string_view name);

/// Writes the terminated path of the file `name` in the maker's folder of the user's application data.
/// False, and an empty text, when that folder is unknown or the path does not fit.
[[nodiscard]] bool appdata_file_path(std::wstring_view name, std::span<wchar_t> out);

}  // namespace quillmark::qmkit::sys

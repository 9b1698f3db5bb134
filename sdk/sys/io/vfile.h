#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "sys/integers.h"
#include "sys/text/string.h"

namespace quillmark::qmkit::sys {

/// The bytes of an 8-bit text.
inline std::span<const u8> bytes_of(std::string_view text) {
    return {reinterpret_cast<const u8*>(text.data()), text.size()};
}

/// Bytes seen as 8-bit text.
inline std::string_view text_of(std::span<const u8> bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

/// A named block of bytes that is read like a small file. Its fields are the caller's to change.
class vfile_c {
public:
    static constexpr u16 default_mode = 0644;

    /// The signature that a text begins with.
    enum class bom_t { none, utf8, utf7 };

    wstring_c name;
    std::vector<u8> data;
    /// Kept for the owner, never interpreted.
    u16 mode = 0;
    /// Where the next read begins.
    size_t cursor = 0;

    vfile_c() = default;
    /// A file "temp.bin" of `size` zero bytes.
    explicit vfile_c(size_t size, u16 file_mode = default_mode);
    vfile_c(std::wstring_view file_name, std::vector<u8> contents, u16 file_mode = default_mode);
    /// Copies `contents`.
    vfile_c(std::wstring_view file_name, std::span<const u8> contents, u16 file_mode = default_mode);

    /// Replaces the contents with `size` zero bytes.
    void create(std::wstring_view file_name, size_t size, u16 file_mode = default_mode);
    void attach(std::wstring_view file_name, std::vector<u8> contents, u16 file_mode = default_mode);

    size_t size() const { return data.size(); }
    size_t remaining() const { return cursor < size() ? size() - cursor : 0; }
    std::string_view text() const { return text_of(data); }

    /// Reads a whole disk file and takes its path as name. An empty file is a failure too; after
    /// any failure the contents are gone and the name is unchanged.
    [[nodiscard]] bool load(std::wstring_view path);
    [[nodiscard]] bool save(std::wstring_view path) const;

    /// Returns the number of bytes copied, which is less than asked for at the end of the file.
    size_t read(std::span<u8> out);
    /// Reads up to a line feed or NUL, dropping carriage returns, and terminates `out`. What does
    /// not fit stays for the next call.
    void read_line(std::span<char> out);
    /// The next token between blanks, tabs, line ends, commas and NULs; 0 at the end of the file.
    int read_int();
    float read_float();
    /// How many such tokens follow the cursor, which stays where it is.
    size_t tokens_left();

    u32 crc32() const { return crc32(data); }
    static u32 crc32(std::span<const u8> bytes);

    static bom_t detect_bom(std::span<const u8> bytes);
    static size_t bom_size(bom_t kind);

    /// Lines end once they hold `line_length` characters (0: never) and each begins with `prefix`.
    static string_c base64_encode(std::span<const u8> bytes, size_t line_length = 0, std::string_view prefix = {});
    /// Passes over whatever is not Base64 and stops when `out` is full. Returns the bytes written.
    static size_t base64_decode(std::span<u8> out, std::string_view text);
    /// The same from the low byte of each unit.
    static size_t base64_decode(std::span<u8> out, std::wstring_view text);
};

}  // namespace quillmark::qmkit::sys

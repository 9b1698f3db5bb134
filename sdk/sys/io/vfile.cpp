#include "sys/io/vfile.h"

#include <zlib.h>

#include <algorithm>

#include "sys/io/file.h"
#include "sys/text/format.h"

namespace quillmark::qmkit::sys {
namespace {

constexpr size_t max_token_length = 511;

bool is_separator(u8 c) { return c == 0 || c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == ','; }

std::string_view read_token(vfile_c& file) {
    while (file.remaining() && is_separator(file.data[file.cursor])) ++file.cursor;
    if (!file.remaining()) return {};

    const std::string_view rest = file.text().substr(file.cursor, max_token_length);
    const auto length = static_cast<size_t>(std::ranges::find_if(rest, is_separator) - rest.begin());
    const bool ended_by_separator = length < rest.size();
    file.cursor += length + (ended_by_separator ? 1 : 0);
    return rest.substr(0, length);
}

}  // namespace

vfile_c::vfile_c(size_t size, u16 file_mode) { create(L"temp.bin", size, file_mode); }

vfile_c::vfile_c(std::wstring_view file_name, std::vector<u8> contents, u16 file_mode) {
    attach(file_name, std::move(contents), file_mode);
}

vfile_c::vfile_c(std::wstring_view file_name, std::span<const u8> contents, u16 file_mode)
    : vfile_c(file_name, std::vector<u8>(contents.begin(), contents.end()), file_mode) {}

void vfile_c::create(std::wstring_view file_name, size_t size, u16 file_mode) {
    attach(file_name, std::vector<u8>(size), file_mode);
}

void vfile_c::attach(std::wstring_view file_name, std::vector<u8> contents, u16 file_mode) {
    name = wstring_c(file_name);
    data = std::move(contents);
    mode = file_mode;
    cursor = 0;
}

bool vfile_c::load(std::wstring_view path) {
    data = std::vector<u8>();
    mode = 0;
    cursor = 0;

    file_handle_c file = file_open(path, L"rb");
    std::vector<u8> contents(saturate_cast<size_t>(file.size()));
    if (contents.empty() || !file.read(contents)) return false;
    attach(path, std::move(contents));
    return true;
}

bool vfile_c::save(std::wstring_view path) const {
    file_handle_c file = file_open(path, L"wb");
    return file.write(data) && file.close();
}

size_t vfile_c::read(std::span<u8> out) {
    const size_t count = std::min(out.size(), remaining());
    if (count != 0) std::copy_n(&data[cursor], count, out.data());
    cursor += count;
    return count;
}

void vfile_c::read_line(std::span<char> out) {
    if (out.empty()) return;
    size_t length = 0;
    while (length + 1 < out.size() && remaining()) {
        const auto c = static_cast<char>(data[cursor++]);
        if (c == '\n' || c == '\0') break;
        if (c != '\r') out[length++] = c;
    }
    out[length] = '\0';
}

int vfile_c::read_int() { return xatoi(read_token(*this)); }

float vfile_c::read_float() { return xatof(read_token(*this)); }

size_t vfile_c::tokens_left() {
    const size_t start = cursor;
    size_t count = 0;
    while (!read_token(*this).empty()) ++count;
    cursor = start;
    return count;
}

u32 vfile_c::crc32(std::span<const u8> bytes) { return static_cast<u32>(crc32_z(0, bytes.data(), bytes.size())); }

vfile_c::bom_t vfile_c::detect_bom(std::span<const u8> bytes) {
    const std::string_view text = text_of(bytes);
    if (text.starts_with("\xEF\xBB\xBF")) return bom_t::utf8;
    if (text.size() >= bom_size(bom_t::utf7) && text.starts_with("+/v")) return bom_t::utf7;
    return bom_t::none;
}

size_t vfile_c::bom_size(bom_t kind) {
    switch (kind) {
    case bom_t::utf8: return 3;
    case bom_t::utf7: return 4;
    default: return 0;
    }
}

}  // namespace quillmark::qmkit::sys

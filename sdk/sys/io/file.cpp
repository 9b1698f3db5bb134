#include "sys/io/file.h"

#include <algorithm>

#include "sys/text/text.h"

namespace quillmark::qmkit::sys {
namespace {

constexpr std::wstring_view maker_folder = L"Quillmark";

/// The length of the part of a backslash path that cannot be created: "C:", "\\server\share", or nothing.
size_t root_length(std::wstring_view path) {
    if (!path.starts_with(L"\\\\")) return path_c::get_drive(path).length();
    const size_t server_end = path.find(L'\\', 2);
    if (server_end == path.npos) return path.size();
    return std::min(path.find(L'\\', server_end + 1), path.size());
}

bool is_folder(std::wstring_view path) { return os::entry_at(path) == os::entry::folder; }

bool write_bytes(std::FILE* file, const void* bytes, size_t count) {
    return file && (count == 0 || std::fwrite(bytes, 1, count, file) == count);
}

}  // namespace

size_t file_handle_c::read_some(std::span<u8> bytes) {
    return file_ && !bytes.empty() ? std::fread(bytes.data(), 1, bytes.size(), get()) : 0;
}

bool file_handle_c::write(std::span<const u8> bytes) { return write_bytes(get(), bytes.data(), bytes.size()); }

bool file_handle_c::write(std::string_view text) { return write_bytes(get(), text.data(), text.size()); }

bool file_handle_c::flush() { return file_ && std::fflush(get()) == 0; }

bool file_handle_c::seek(i64 offset) { return file_ && offset >= 0 && os::seek_file(*file_, offset, SEEK_SET); }

i64 file_handle_c::tell() const { return file_ ? os::tell_file(*file_) : -1; }

i64 file_handle_c::size() {
    const i64 position = tell();
    if (position < 0 || !os::seek_file(*file_, 0, SEEK_END)) return -1;
    const i64 end = tell();
    return seek(position) ? end : -1;
}

bool file_handle_c::close() {
    if (!file_) return false;
    const bool sound = flush() && !std::ferror(get());
    return std::fclose(file_.release()) == 0 && sound;
}

file_handle_c file_open(std::wstring_view path, std::wstring_view mode) {
    return file_handle_c(os::open_file(path, mode));
}

bool file_exists(std::wstring_view path) { return os::entry_at(path) != os::entry::none; }

i64 file_size(std::wstring_view path) { return file_open(path, L"rb").size(); }

bool make_dir(std::wstring_view path) { return os::create_folder(path); }

bool make_dirs(std::wstring_view path) {
    const path_c whole = path_c(path).set_trailing_separator(true);
    if (!whole.valid()) return false;
    const std::wstring_view text = whole;
    if (is_folder(text)) return true;

    for (size_t end = root_length(text); (end = text.find(L'\\', end + 1)) != text.npos;) {
        // Tested after the attempt, so that losing a race for the folder to another process is no failure.
        const std::wstring_view folder = text.substr(0, end);
        if (!make_dir(folder) && !is_folder(folder)) return false;
    }
    return is_folder(text);
}

path_c temp_folder(bool create) {
    path_c folder(os::temp_folder_path());
    if (create) make_dirs(folder);
    return folder;
}

path_c special_folder(shell_folder folder) { return path_c(os::shell_folder_path(folder)); }

path_c user_folder(std::string_view name) {
    path_c folder = special_folder(shell_folder::app_data);
    if (folder.valid()) folder.append(maker_folder).append(widen(name));
    return folder;
}

bool appdata_file_path(std::wstring_view name, std::span<wchar_t> out) {
    if (out.empty()) return false;
    out[0] = 0;

    const wstring_c app_data = os::shell_folder_path(shell_folder::app_data);
    const wstring_c path = app_data + L"/" + maker_folder + L"/" + name;
    return !app_data.empty() && path.length() < out.size() && copy_string(out.data(), path.c_str(), out.size());
}

}  // namespace quillmark::qmkit::sys

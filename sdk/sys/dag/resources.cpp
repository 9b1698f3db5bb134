#include "sys/dag/resources.h"

#include "sys/io/file.h"
#include "sys/text/text.h"

namespace quillmark::qmkit::sys::dag {
namespace {

constexpr size_t max_name_length = 255;

constexpr bool is_separator(wchar_t c) { return c == L'\\' || c == L'/'; }

/// Windows knows its devices in every folder, with any extension and with blanks before that.
bool is_device_name(std::wstring_view name) {
    std::wstring_view stem = name.substr(0, name.find(L'.'));
    while (stem.ends_with(L' ')) stem.remove_suffix(1);
    const auto is_one_of = [&stem](std::initializer_list<std::wstring_view> devices) {
        return std::ranges::any_of(devices,
                                   [&](std::wstring_view device) { return equals_ignoring_case(stem, device); });
    };
    if (is_one_of({L"CON", L"PRN", L"AUX", L"NUL", L"CONIN$", L"CONOUT$"})) return true;
    if (stem.find_first_of(L"0123456789¹²³", 3) != 3) return false;
    stem.remove_suffix(1);
    return is_one_of({L"COM", L"LPT"});
}

}  // namespace

bool is_network_path(std::wstring_view path) {
    // Besides \\server and \\?\UNC\server, the native \??\UNC\server gets through.
    return path.size() >= 2 && is_separator(path[0]) && (is_separator(path[1]) || path[1] == L'?');
}

bool is_plain_file_name(std::wstring_view name) {
    if (name.empty() || name.size() > max_name_length) return false;
    // Trailing dots and blanks are dropped, which would leave another name or, of "..", none.
    if (name.back() == L'.' || name.back() == L' ') return false;
    return name.find_first_of(L"\\/:*?\"<>|") == name.npos &&
           std::ranges::none_of(name, [](wchar_t c) { return char_code(c) < ' '; }) && !is_device_name(name);
}

bool extract_resource(const vfile_c& resource, std::wstring_view document_path) {
    if (resource.name.empty()) return true;
    const wstring_c name = path_c::get_filename(resource.name);
    if (!is_plain_file_name(name)) return false;
    if (!is_network_path(resource.name) && file_exists(resource.name)) return true;

    const wstring_c folder = path_c::get_drive_dir(document_path) + L"resources";
    const wstring_c target = folder + L"\\" + name;
    if (file_exists(target)) return true;
    make_dir(folder);
    if (resource.save(target)) return true;
    os::remove_file(target);  // or the next read would take the fragment for the resource
    return false;
}

}  // namespace quillmark::qmkit::sys::dag

#include "sys/io/path.h"

#include <algorithm>
#include <string>
#include <vector>

#include "sys/text/text.h"

namespace quillmark::qmkit::sys {
namespace {

constexpr std::wstring_view separators = L"\\/";
constexpr std::wstring_view network_prefix = L"\\\\";
constexpr size_t npos = std::wstring_view::npos;

struct parts_t {
    std::wstring_view drive, dir, filename;
};

parts_t split(std::wstring_view path) {
    const size_t drive_end = path.size() >= 2 && path[1] == L':' ? 2 : 0;
    const std::wstring_view rest = path.substr(drive_end);
    const size_t last_separator = rest.find_last_of(separators);
    const size_t dir_end = last_separator == npos ? 0 : last_separator + 1;
    return {path.substr(0, drive_end), rest.substr(0, dir_end), rest.substr(dir_end)};
}

/// Unifies separators and collapses their runs; only a network path's leading backslashes stay a pair.
std::wstring unify_separators(std::wstring_view text, wchar_t separator) {
    const size_t first_collapsed = separator == L'\\' ? 2 : 1;
    std::wstring unified;
    for (const wchar_t unit : text) {
        if (separators.find(unit) == npos)
            unified += unit;
        else if (unified.size() < first_collapsed || unified.back() != separator)
            unified += separator;
    }
    return unified;
}

bool is_absolute(const parts_t& parts, path_mode mode) {
    return !parts.drive.empty() || parts.dir.starts_with(mode == path_mode::slash ? L"/" : network_prefix);
}

/// The folders that remain once "." and ".." are resolved; every ".." that found nothing to undo is at the front.
std::vector<std::wstring_view> resolve_folders(std::wstring_view dir, wchar_t separator) {
    std::vector<std::wstring_view> folders;
    for (size_t end; (end = dir.find(separator)) != npos; dir.remove_prefix(end + 1)) {
        const std::wstring_view folder = dir.substr(0, end);
        if (folder == L".." && !folders.empty() && folders.back() != L"..")
            folders.pop_back();
        else if (!folder.empty() && folder != L".")
            folders.push_back(folder);
    }
    return folders;
}

}  // namespace

path_c::xpath_c(std::wstring_view text, path_mode mode) : mode_(mode), text_(text) { normalize(); }

void path_c::reset(path_mode mode) {
    mode_ = mode;
    text_.clear();
}

path_c& path_c::assign(std::wstring_view text) { return *this = path_c(text, mode_); }

path_c& path_c::append(std::wstring_view part) {
    if (!valid()) return assign(part);

    // Exactly one separator, or a name appended to the root "\" would become a server's.
    wstring_c joined = text_;
    if (!joined.view().ends_with(separator())) joined += separator();
    part.remove_prefix(std::min(part.find_first_not_of(separators), part.size()));
    return assign(joined.append(part));
}

path_c& path_c::append_text(std::wstring_view text) { return assign(text_ + text); }

path_c& path_c::set_trailing_separator(bool on) {
    if (on) return append({});

    std::wstring_view text = text_;
    while (text.ends_with(separator())) text.remove_suffix(1);
    return assign(text);
}

void path_c::normalize() {
    const std::wstring unified = unify_separators(text_, separator());
    const parts_t parts = split(unified);
    const auto folders = resolve_folders(parts.dir, separator());
    if (is_absolute(parts, mode_) && !folders.empty() && folders.front() == L"..") return clear();

    std::wstring text(parts.drive);
    if (parts.dir.starts_with(network_prefix))
        text += network_prefix;
    else if (!parts.drive.empty() || parts.dir.starts_with(separator()))
        text += separator();
    for (const std::wstring_view folder : folders) text.append(folder).push_back(separator());
    text_ = text.append(parts.filename);

    // Dropping folders can bring a drive to the front, as in .\C:x.
    if (parts.drive.empty() && !split(text).drive.empty()) normalize();
}

std::weak_ordering path_c::operator<=>(const path_c& other) const {
    return xstrcmp(c_str(), other.c_str(), mode_ == path_mode::slash) <=> 0;
}

wstring_c path_c::get_drive(std::wstring_view path) { return wstring_c(split(path).drive); }

wstring_c path_c::get_dir(std::wstring_view path) { return wstring_c(split(path).dir); }

wstring_c path_c::get_drive_dir(std::wstring_view path) {
    return wstring_c(path.substr(0, path.size() - split(path).filename.size()));
}

wstring_c path_c::get_filename(std::wstring_view path) { return wstring_c(split(path).filename); }

wstring_c path_c::get_extension(std::wstring_view path) {
    const std::wstring_view filename = split(path).filename;
    const std::wstring_view name = filename.substr(0, filename.find(L':'));
    return wstring_c(filename.substr(std::min(name.rfind(L'.'), name.size())));
}

}  // namespace quillmark::qmkit::sys

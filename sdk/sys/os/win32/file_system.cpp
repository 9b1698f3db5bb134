#include "sys/os/file_system.h"

#include <windows.h>

#include <shlobj.h>

namespace quillmark::qmkit::sys::os {

std::FILE* open_file(std::wstring_view path, std::wstring_view mode) {
    return _wfopen(wstring_c(path).c_str(), wstring_c(mode).c_str());
}

bool seek_file(std::FILE& file, i64 offset, int origin) { return _fseeki64(&file, offset, origin) == 0; }

i64 tell_file(std::FILE& file) { return _ftelli64(&file); }

entry entry_at(std::wstring_view path) {
    const DWORD attributes = GetFileAttributesW(wstring_c(path).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return entry::none;
    return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? entry::folder : entry::file;
}

bool create_folder(std::wstring_view path) { return CreateDirectoryW(wstring_c(path).c_str(), nullptr) != FALSE; }

bool remove_file(std::wstring_view path) { return DeleteFileW(wstring_c(path).c_str()) != FALSE; }

wstring_c temp_folder_path() {
    constexpr DWORD capacity = MAX_PATH + 1;
    wchar_t path[capacity];
    const DWORD length = GetTempPathW(capacity, path);
    return wstring_c(std::wstring_view(path, length < capacity ? length : 0));
}

wstring_c shell_folder_path(shell_folder folder) {
    wchar_t path[MAX_PATH];
    const HRESULT result = SHGetFolderPathW(nullptr, static_cast<int>(folder), nullptr, SHGFP_TYPE_CURRENT, path);
    return result == S_OK ? wstring_c(path) : wstring_c();
}

}  // namespace quillmark::qmkit::sys::os

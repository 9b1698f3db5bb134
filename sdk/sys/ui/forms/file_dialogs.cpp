#include "sys/ui/forms/file_dialogs.h"

#include <windows.h>

#include <algorithm>
#include <vector>

#include "sys/app/registry.h"
#include "sys/text/format.h"

namespace quillmark::qmkit::sys::ui::modal {
namespace {

// Every product of the maker shares the folders and the recent files.
constexpr const char* common_key = "Software\\Quillmark\\common";
constexpr const char* fallback_key = "Software\\Quillmark\\quillmark";
constexpr std::wstring_view folder_value = L"userdir";

namespace kind {
constexpr u32 ies = 0x207953D;
constexpr u32 ior = 0x7F3A698;
constexpr u32 xml = 0x764ED8B;
constexpr u32 img = 0x3AC3D8F;
constexpr u32 gbf = 0x3FD7A55;
}  // namespace kind

wstring_c slot_name(u32 slot) { return format(L"MRU%02u", slot); }

}  // namespace

explorer_c::explorer_c(const char* app_key, u32 kind_id)
    : key_(format(L"%s\\recent\\%s", is_app_key(app_key) ? app_key : fallback_key, id_to_text(kind_id).view())) {}

bool explorer_c::run(hwnd_t owner, bool save) {
    path_c folder;
    reg_read_path(key_, folder_value, folder, L"C:\\");
    result.clear();

    wchar_t path[MAX_PATH] = {};
    OPENFILENAMEW request{};
    request.lStructSize = sizeof request;
    request.hwndOwner = owner;
    request.lpstrFilter = get_filter();
    request.lpstrFile = path;
    request.nMaxFile = std::size(path);
    request.lpstrInitialDir = folder.c_str();
    request.lpstrTitle = L"Quillmark file explorer";
    request.lpstrDefExt = get_default_ext();
    request.Flags = OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY | OFN_NOCHANGEDIR | OFN_EXPLORER | OFN_ENABLESIZING |
                    (save ? OFN_PATHMUSTEXIST : OFN_FILEMUSTEXIST);
    if (!(save ? GetSaveFileNameW(&request) : GetOpenFileNameW(&request))) return false;

    store_result(path);
    return true;
}

void explorer_c::store_result(std::wstring_view path) {
    result = path_c(path);
    if (!result.valid()) return;
    reg_write_path(key_, folder_value, path_c(path_c::get_drive_dir(result)));

    std::vector<path_c> newest_first{result};
    for (u32 slot = recent_slots; slot-- > 0;) {
        path_c file;
        reg_read_path(key_, slot_name(slot), file);
        if (file.valid() && std::ranges::count(newest_first, file) == 0) newest_first.push_back(file);
    }
    newest_first.resize(recent_slots);
    for (u32 age = 0; age < recent_slots; ++age) write_recent(recent_slots - 1 - age, newest_first[age]);
}

bool explorer_c::write_recent(u32 slot, std::wstring_view path) const {
    return reg_write_path(key_, slot_name(slot), path_c(path));
}

const wchar_t* explorer_c::get_filter() const { return L"All files (*.*)\0*.*\0"; }

namespace explorer {

ies_c::ies_c() : explorer_c(common_key, kind::ies) {}
ior_c::ior_c() : explorer_c(common_key, kind::ior) {}
xml_c::xml_c() : explorer_c(common_key, kind::xml) {}
img_c::img_c() : explorer_c(common_key, kind::img) {}
gbf_c::gbf_c() : explorer_c(common_key, kind::gbf) {}

const wchar_t* ies_c::get_filter() const {
    return L"IES luminaire (*.ies)\0*.ies\0"
           L"All files (*.*)\0*.*\0";
}

const wchar_t* ior_c::get_filter() const {
    return L"Complex IOR data (*.ior)\0*.ior\0"
           L"All files (*.*)\0*.*\0";
}

const wchar_t* xml_c::get_filter() const {
    return L"XML file (*.xml)\0*.xml\0"
           L"All files (*.*)\0*.*\0";
}

const wchar_t* img_c::get_filter() const {
    return L"All supported image formats (*.jpg;*.jpeg;*.tga;*.bmp;*.png;*.tif;*.tiff;*.exr;*.hdr)\0"
           L"*.jpg;*.jpeg;*.tga;*.bmp;*.png;*.tif;*.tiff;*.exr;*.hdr\0"
           L"JPEG image (*.jpg;*.jpeg;*.jpe)\0*.jpg;*.jpeg;*.jpe\0"
           L"Targa image (*.tga)\0*.tga\0"
           L"BMP image (*.bmp)\0*.bmp\0"
           L"PNG image (*.png)\0*.png\0"
           L"TIFF image (*.tif;*.tiff)\0*.tif;*.tiff\0"
           L"OpenEXR image (*.exr)\0*.exr\0"
           L"Radiance image (*.hdr)\0*.hdr\0"
           L"All files (*.*)\0*.*\0";
}

const wchar_t* gbf_c::get_filter() const {
    return L"All supported G-Buffer formats (*.png;*.tif;*.tiff;*.exr;*.vgb)\0*.png;*.tif;*.tiff;*.exr;*.vgb\0"
           L"PNG image (*.png)\0*.png\0"
           L"TIFF image (*.tif;*.tiff)\0*.tif;*.tiff\0"
           L"Multi-layer OpenEXR image (*.exr)\0*.exr\0"
           L"Veltra G-Buffer (*.vgb)\0*.vgb\0"
           L"All files (*.*)\0*.*\0";
}

}  // namespace explorer
}  // namespace quillmark::qmkit::sys::ui::modal

#include "host/cli/new_files.h"

namespace quillmark::qmkit::host {
namespace {

namespace fs = std::filesystem;

fs::path draft_of(fs::path path) { return path.replace_filename(L"unfinished-" + path.filename().wstring()); }

}  // namespace

new_files_c::~new_files_c() {
    std::error_code ignored;
    for (const fs::path& file : files_) fs::remove(draft_of(file), ignored);
    for (const fs::path& folder : folders_) fs::remove(folder, ignored);
}

bool new_files_c::make_folders(const fs::path& folder) {
    std::error_code error;
    for (fs::path each = folder; each.has_relative_path() && !fs::exists(each, error); each = each.parent_path())
        folders_.push_back(each);
    fs::create_directories(folder, error);
    return fs::is_directory(folder, error);
}

std::wstring new_files_c::draft(const fs::path& path) { return draft_of(files_.emplace_back(path)).wstring(); }

bool new_files_c::keep() {
    for (const fs::path& file : files_) {
        std::error_code error;
        fs::rename(draft_of(file), file, error);
        if (error) return false;
    }
    files_.clear();
    folders_.clear();
    return true;
}

}  // namespace quillmark::qmkit::host

#include "host/cli/new_files.h"

#include <algorithm>
#include <utility>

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
    kept_ = std::exchange(files_, {});
    folders_.clear();
    return true;
}

bool new_files_c::remove_others(const fs::path& folder, bool (*matches)(std::wstring_view name)) const {
    std::vector<fs::path> others;
    std::error_code error;
    for (fs::directory_iterator each(folder, error); !error && each != fs::directory_iterator(); each.increment(error))
        if (each->is_regular_file(error) && matches(each->path().filename().wstring()) &&
            std::ranges::find(kept_, each->path()) == kept_.end())
            others.push_back(each->path());
    if (error) return false;
    for (const fs::path& file : others)
        if (!fs::remove(file, error) && error) return false;
    return true;
}

}  // namespace quillmark::qmkit::host

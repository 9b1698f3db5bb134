#pragma once

#include <filesystem>
#include <vector>

namespace quillmark::qmkit::host {

/// The output of a command, which appears as a whole or not at all.
class new_files_c {
public:
    new_files_c() = default;
    new_files_c(const new_files_c&) = delete;
    new_files_c& operator=(const new_files_c&) = delete;
    /// Removes whatever was not kept.
    ~new_files_c();

    [[nodiscard]] bool make_folders(const std::filesystem::path& folder);

    /// Where to write the file that is to become `path`; it has the same extension.
    std::wstring draft(const std::filesystem::path& path);

    /// Gives the drafts their names.
    [[nodiscard]] bool keep();

    /// After `keep`, removes the files in `folder` that `matches` by name and that are not the kept ones, such as
    /// what an earlier command left there. Folders and the files that do not match stay.
    [[nodiscard]] bool remove_others(const std::filesystem::path& folder,
                                     bool (*matches)(std::wstring_view name)) const;

private:
    std::vector<std::filesystem::path> files_, kept_;
    std::vector<std::filesystem::path> folders_;  ///< innermost first
};

}  // namespace quillmark::qmkit::host

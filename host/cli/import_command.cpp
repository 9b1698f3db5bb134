#include <algorithm>
#include <cwctype>

#include "host/cli/commands.h"
#include "host/cli/new_files.h"
#include "host/format_session.h"
#include "host/picture_file.h"
#include "sys/ids.h"
#include "sys/io/file.h"

namespace quillmark::qmkit::host {
namespace {

namespace fs = std::filesystem;

bool write_text(const std::wstring& path, std::string_view text) {
    auto file = sys::file_open(path, L"wb");
    return file.write(text) && file.close();
}

constexpr std::wstring_view layer_extension = L".exr", list_name = L"layers.txt", preview_name = L"preview.png";

bool write_layers(const std::vector<layer_t>& layers, const fs::path& folder, new_files_c& files) {
    std::string list;
    for (size_t k = 0; k < layers.size(); ++k) {
        if (!save_picture(layers[k].picture, files.draft((folder / std::to_wstring(k)) += layer_extension)))
            return false;
        list += std::to_string(k) + (layers[k].visible ? "\t1\t" : "\t0\t") + utf8(layers[k].name) + "\n";
    }
    return write_text(files.draft(folder / list_name), list);
}

/// A name that the command writes: the list, the preview, or a layer's, which is its number as `std::to_wstring`
/// writes it and the extension.
bool written_by_import(std::wstring_view name) {
    if (name == list_name || name == preview_name) return true;
    if (!name.ends_with(layer_extension)) return false;
    const std::wstring_view number = name.substr(0, name.size() - layer_extension.size());
    return !number.empty() && (number == L"0" || number.front() != L'0') &&
           std::ranges::all_of(number, [](wchar_t c) { return c >= L'0' && c <= L'9'; });
}

/// An import into the folder of its own file would replace or remove that file, were it called as a file that the
/// command writes. Windows takes names in any case for the same file.
bool is_among_outputs(const options_t& options) {
    const fs::path input = full_path(options.input);
    std::wstring name = input.filename().wstring();
    std::ranges::transform(name, name.begin(), [](wchar_t c) { return std::towlower(c); });
    std::error_code ignored;
    return written_by_import(name) && fs::equivalent(input.parent_path(), full_path(options.output), ignored);
}

outcome_t write_output(const std::vector<layer_t>& layers, const options_t& options) {
    const fs::path folder = full_path(options.output);
    new_files_c files;
    const bool written = files.make_folders(folder) &&
                         (options.preview ? save_picture(layers.front().picture, files.draft(folder / preview_name))
                                          : write_layers(layers, folder, files));
    if (!written || !files.keep())
        return failure("cannot write into " + in_quotes(options.output), ps::result_t::cannot_open);
    // An earlier import may have left more layers, or the other kind of output, which would pass for this one's.
    if (!files.remove_others(folder, written_by_import))
        return failure("cannot remove an earlier import's files from " + in_quotes(options.output),
                       ps::result_t::cannot_open);
    return {};
}

}  // namespace

outcome_t import_command(const module_c& importer, const options_t& options) {
    // The importer records no action. It takes its options from the registry, one of which opens its dialog.
    const descriptor_t known = {
        {attr::import_alpha_embed, false}, {attr::import_alpha_unmul, false}, {attr::import_show_dialog, false}};
    registry_t registry;
    descriptor_t& settings = registry[importer.pipl().unique_string()];
    if (auto failed = parse_settings(options, known, settings)) return failed;
    settings[attr::import_show_dialog] = options.dialog;
    if (is_among_outputs(options))
        return misuse(in_quotes(options.input) + " would be replaced by what is imported into its folder");

    const progress_line_c progress(options, "Importing");
    format_session_c session(importer.entry(), registry, full_path(options.input));
    session.memory.poisons = false;
    session.on_progress = std::ref(progress);
    session.record.open_for_preview = options.preview;
    if (auto failed = judge(session, session.run(), "cannot import " + in_quotes(options.input))) return failed;

    return write_output(session.layers(), options);
}

}  // namespace quillmark::qmkit::host

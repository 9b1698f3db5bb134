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

bool write_layers(const std::vector<layer_t>& layers, const fs::path& folder, new_files_c& files) {
    std::string list;
    for (size_t k = 0; k < layers.size(); ++k) {
        if (!save_picture(layers[k].picture, files.draft(folder / (std::to_string(k) + ".exr")))) return false;
        list += std::to_string(k) + (layers[k].visible ? "\t1\t" : "\t0\t") + utf8(layers[k].name) + "\n";
    }
    return write_text(files.draft(folder / "layers.txt"), list);
}

bool write_output(const std::vector<layer_t>& layers, const options_t& options) {
    const fs::path folder = full_path(options.output);
    new_files_c files;
    if (!files.make_folders(folder)) return false;
    const bool written = options.preview ? save_picture(layers.front().picture, files.draft(folder / "preview.png"))
                                         : write_layers(layers, folder, files);
    return written && files.keep();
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

    const progress_line_c progress(options, "Importing");
    format_session_c session(importer.entry(), registry, full_path(options.input));
    session.memory.poisons = false;
    session.on_progress = std::ref(progress);
    session.record.open_for_preview = options.preview;
    if (auto failed = judge(session, session.run(), "cannot import " + in_quotes(options.input))) return failed;

    if (!write_output(session.layers(), options))
        return failure("cannot write into " + in_quotes(options.output), ps::result_t::cannot_open);
    return {};
}

}  // namespace quillmark::qmkit::host

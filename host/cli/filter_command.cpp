#include "host/cli/commands.h"
#include "host/cli/new_files.h"
#include "host/filter_session.h"
#include "host/picture_file.h"
#include "host/win32/screen.h"
#include "sys/io/file.h"

namespace quillmark::qmkit::host {
namespace {

/// A filter tells which settings it takes, and of what type, by recording an action; one pixel is enough for that.
descriptor_t recorded_settings(const module_c& filter) {
    registry_t registry;
    filter_session_c session(filter.entry(), registry, picture_c(1, 1, 3, 8));
    session.scripting.play({});
    session.run();
    return session.scripting.recorded().value_or(descriptor_t{});
}

/// The codecs refuse some kinds of picture that their formats can hold, such as CMYK or palette TIFFs.
constexpr const char* unknown_picture =
    "the stand-in reads only RGB and grey pictures in EXR, HDR, TIFF, PNG, TGA, BMP or JPEG, and this file is of "
    "another kind, damaged or too large";

failure_t unreadable(const std::wstring& path) {
    const bool opens = static_cast<bool>(sys::file_open(full_path(path), L"rb"));
    const auto result = opens ? ps::result_t::cannot_read : ps::result_t::cannot_open;
    return failure("cannot read " + in_quotes(path) + ": " + (opens ? unknown_picture : describe(result)), result);
}

outcome_t select(filter_session_c& session, const std::wstring& path) {
    auto mask = load_mask(full_path(path));
    if (!mask) return unreadable(path);
    if (mask->bounds() != session.output().bounds())
        return failure("the mask " + in_quotes(path) + " differs in size from the image", ps::result_t::bad_argument);
    if (!session.select(std::move(*mask)))
        return failure("the mask " + in_quotes(path) + " selects nothing", ps::result_t::bad_argument);
    return {};
}

}  // namespace

outcome_t filter_command(const module_c& filter, const options_t& options) {
    descriptor_t settings;
    if (!options.assignments.empty())
        if (auto failed = parse_settings(options, recorded_settings(filter), settings)) return failed;
    if (!can_save_picture(options.output))
        return failure("cannot write " + in_quotes(options.output) + ": unknown kind of image",
                       ps::result_t::bad_argument);

    const progress_line_c progress(options, "Filtering");
    auto picture = load_picture(full_path(options.input), options.depth);
    if (!picture) return unreadable(options.input);

    registry_t registry;
    filter_session_c session(filter.entry(), registry, std::move(*picture));
    if (!options.mask.empty())
        if (auto failed = select(session, options.mask)) return failed;
    session.memory.poisons = false;
    session.on_progress = std::ref(progress);
    session.on_display = std::bind_front(draw_picture, session.record.depth);
    session.scripting.play(settings, options.dialog ? ps::play_info_t::show_dialog : ps::play_info_t::silent);
    if (auto failed = judge(session, session.run(), "cannot filter " + in_quotes(options.input))) return failed;

    new_files_c files;
    if (!save_picture(session.output(), files.draft(full_path(options.output))) || !files.keep())
        return failure("cannot write " + in_quotes(options.output), ps::result_t::cannot_open);
    return {};
}

}  // namespace quillmark::qmkit::host

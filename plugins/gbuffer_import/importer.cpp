#include "plugins/gbuffer_import/importer.h"

#include <optional>
#include <string>

#include "plugins/common/module.h"
#include "plugins/common/registry.h"
#include "plugins/common/settings_document.h"
#include "plugins/common/suite.h"
#include "plugins/gbuffer_import/image_record.h"
#include "plugins/gbuffer_import/pixels.h"
#include "sys/list.h"

namespace quillmark::Vph {
namespace {

using ps::format_record_t;
using ps::format_selector_t;
using ps::result_t;

constexpr sys::point_t preview_box{256, 256};

/// The pixels as read start announced them. A host may change its record at any call, so every buffer that is handed
/// over later takes this shape, whatever the record says by then.
struct description_t {
    bool layered = false;  ///< else one picture, the preview
    sys::point_t size;
    sys::pixel_format format{};

    bool fits(const sys::img_c& pixels) const {
        return pixels.width() == size.x && pixels.height() == size.y && pixels.format() == format;
    }
};

/// What lasts from one selector of an import to the next.
struct import_t {
    bool option(u32 id) const { return settings.node().get_bool(id); }
    sys::point_t size() const { return {gbuffer.width(), gbuffer.height()}; }

    settings_document_c settings;
    sys::gbuffer_c gbuffer;
    /// Both set once the file has been read and described.
    std::optional<plug_in_c> layers;
    std::optional<description_t> described;
    /// Serves one layer after another: fresh memory costs more than filling it.
    sys::img_c pixels;
    /// The host keeps pointers to these.
    sys::xlist_c<std::u16string> layer_names;
};

std::unique_ptr<import_t> current;

/// Whether read start described layers, or else one picture.
bool described_as(bool layered) { return current && current->described && current->described->layered == layered; }

void* owner_window(const ps::platform_data_t* platform) { return platform ? platform->window : nullptr; }

result_t hand_over(format_record_t& record) {
    if (!record.advance_state) return result_t::host_insufficient;
    // The host reads as much as its record says, which it may have changed since read start: the pixels have the shape
    // that was announced then, and the record says it again.
    const description_t& described = *current->described;
    if (!described.fits(current->pixels) || !describe_image(record, described.size, described.format))
        return result_t::cannot_read;
    record.data = current->pixels.pixels();
    const result_t result = record.advance_state();
    record.data = nullptr;
    return result;
}

result_t about(const ps::about_record_t& record, const import_dialogs_t& dialogs) {
    if (dialogs.about) dialogs.about(owner_window(record.platform_data));
    return result_t::ok;
}

result_t read_prepare(format_record_t& record, const import_dialogs_t& dialogs) {
    current.reset();
    current = std::make_unique<import_t>();
    record.max_data = 0;
    record.max_value = 0;
    if (record.open_for_preview) return result_t::ok;

    // Options that cannot be restored or kept are no reason to refuse a file.
    const sys::dag::node_ref_c options = current->settings.node();
    registry_restore(record.basic, import_entry, options);
    if (!dialogs.edit || !(current->option(attr::import_show_dialog) || dialogs.shift_held())) return result_t::ok;
    if (!dialogs.edit(owner_window(record.platform_data), options)) {
        current.reset();
        return result_t::cancelled;
    }
    registry_save(record.basic, import_entry, options);
    return result_t::ok;
}

result_t read_start(format_record_t& record) {
    if (!current) return result_t::bad_argument;
    current->layers.reset();
    current->described.reset();
    const sys::wstring_c path = existing_path(record);
    if (path.empty()) return result_t::cannot_open;
    if (!current->gbuffer.load_by_extension(path)) return result_t::cannot_read;

    const description_t described =
        record.open_for_preview ? description_t{false, fit_size(current->size(), preview_box), sys::pixel_format::rgb8}
                                : description_t{true, current->size(), layer_format(current->gbuffer)};
    if (!describe_image(record, described.size, described.format)) return result_t::cannot_read;
    current->layers.emplace(current->gbuffer, current->option(attr::import_alpha_embed));
    if (described.layered) describe_layers(record, current->layers->layer_count());
    current->described = described;
    return result_t::ok;
}

/// The preview, where read start described one: by now the host may have changed the flag that asked for it.
result_t read_continue(format_record_t& record) {
    if (!described_as(false)) return result_t::bad_argument;
    current->pixels = preview_pixels(current->gbuffer, current->layers->preview_channels(), current->described->size);
    return hand_over(record);
}

result_t read_layer(format_record_t& record) {
    const i32 index = record.layer_data;
    const i32 count = described_as(true) ? static_cast<i32>(current->layers->layer_count()) : 0;
    if (index < 0 || index >= count) return result_t::bad_argument;

    const layer_t layer = current->layers->layer(static_cast<size_t>(index));
    record.layer_name = current->layer_names.push_back({layer.name.begin(), layer.name.end()}).c_str();
    record.layer_visible = layer.visible;

    fill_layer(current->pixels, current->gbuffer, layer.channels, current->option(attr::import_alpha_unmul));
    if (record.abort_proc && record.abort_proc()) return result_t::cancelled;
    const result_t result = hand_over(record);
    if (index + 1 == count) current->pixels.release();
    if (record.progress_proc) record.progress_proc(index + 1, count);
    return result;
}

/// Records a step without settings. Where the host records none, the import stays until the next one begins.
result_t read_finish(format_record_t& record) {
    ps::descriptor_parameters_t* step = record.descriptor_parameters;
    const std::optional<ps::write_procs_t> procs = step ? ps::usable(step->write_procs) : std::nullopt;
    const std::optional<ps::handle_procs_t> handle_procs = ps::usable(record.handle_procs);
    const ps::writer_t writer = procs ? procs->open() : nullptr;
    if (!writer) return result_t::ok;

    if (const ps::handle_t old = std::exchange(step->descriptor, nullptr)) {
        if (const auto handles = suite_holder(suite_id_t::handle).acquire<ps::handle_suite_t>(record.basic)) {
            handles->dispose(old);
        } else if (handle_procs) {
            handle_procs->dispose(old);
        }
    }
    procs->close(writer, &step->descriptor);
    current.reset();
    return result_t::ok;
}

result_t dispatch(format_selector_t selector, void* record, const import_dialogs_t& dialogs) {
    if (selector == format_selector_t::about) return about(*static_cast<ps::about_record_t*>(record), dialogs);
    auto* const format = static_cast<format_record_t*>(record);
    switch (selector) {
    case format_selector_t::read_prepare: return read_prepare(*format, dialogs);
    case format_selector_t::read_start: return read_start(*format);
    case format_selector_t::read_continue: return read_continue(*format);
    case format_selector_t::read_layer_continue: return read_layer(*format);
    case format_selector_t::read_finish: return read_finish(*format);
    default: return result_t::ok;
    }
}

/// After these the host may unload the module.
bool ends_a_sequence(format_selector_t selector) {
    using enum format_selector_t;
    return selector == about || selector == read_finish || selector == options_finish || selector == estimate_finish ||
           selector == write_finish || selector == filter_file;
}

}  // namespace

void import_main(i16 selector, void* record, i16* result, const import_dialogs_t& dialogs) noexcept {
    // With nowhere to report to, nothing is done; without a record, nothing can be.
    if (!result) return;
    const result_t outcome = alone(result_t::bad_argument, [&] {
        const result_t done = record ? guarded([&] { return dispatch(format_selector_t{selector}, record, dialogs); })
                                     : result_t::bad_argument;
        if (ends_a_sequence(format_selector_t{selector})) release_suites();
        return done;
    });
    if (outcome != result_t::ok) *result = static_cast<i16>(outcome);
}

}  // namespace quillmark::Vph

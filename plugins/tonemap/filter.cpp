#include "plugins/tonemap/filter.h"

#include <algorithm>

#include "plugins/common/module.h"
#include "plugins/common/registry.h"
#include "plugins/tonemap/processing.h"
#include "plugins/tonemap/rectangles.h"
#include "plugins/tonemap/script.h"

namespace quillmark::Vph {
namespace {

using ps::filter_selector_t;
using ps::result_t;

result_t about(const ps::about_record_t& record, const filter_dialogs_t& dialogs) {
    if (dialogs.about) dialogs.about(record.platform_data ? record.platform_data->window : nullptr);
    return result_t::ok;
}

result_t parameters(filter_call_t& call) {
    if (const result_t result = create_handles(call); result != result_t::ok) return result;
    if (const result_t result = open_handles(call); result != result_t::ok) return result;
    reset_settings(call);
    return result_t::ok;
}

result_t prepare(filter_call_t& call) {
    ps::filter_record_t& record = call.record;
    const result_t result = call.data && record.parameters ? open_handles(call) : parameters(call);

    // The planes are buffers, so all that the filter claims for itself is a tile of input and one of output. The
    // rectangle is not yet checked, so each side is measured in 64 bits and held to a tile's.
    static constexpr i64 tile_side = 256;
    const ps::rect32_t area = get_filter_rect(record);
    const auto side = [](i32 low, i32 high) { return std::clamp(i64{high} - low, i64{0}, tile_side); };
    const i64 planes = std::max<i64>(record.planes, 0) + (record.mask_data ? 1 : 0);
    const i64 tile_bytes = side(area.top, area.bottom) * side(area.left, area.right) * planes;
    record.buffer_space = 0;
    record.max_space = static_cast<i32>(std::min<i64>(record.max_space, 2 * tile_bytes));
    return result;
}

result_t start(filter_call_t& call, const filter_dialogs_t& dialogs) {
    if (const result_t result = open_handles(call); result != result_t::ok) return result;

    // An action overrides the last interactive run, setting by setting.
    registry_restore(call.record.basic, filter_entry, call.main_node);
    const bool show_dialog = read_script(call) && dialogs.edit;

    const result_t result =
        guarded([&] { return show_dialog && !dialogs.edit(call) ? result_t::cancelled : filter_image(call); });
    free_planes(call.buffer_procs, *call.buffers);
    return result;
}

/// `start` has done all the work.
result_t continue_selector(ps::filter_record_t& record) {
    set_in_rect(record, {});
    set_out_rect(record, {});
    set_mask_rect(record, {});
    return result_t::ok;
}

result_t finish(filter_call_t& call) {
    if (const result_t result = open_handles(call); result != result_t::ok) return result;
    // The image is done; settings that cannot be kept are no reason to undo it.
    write_script(call);
    registry_save(call.record.basic, filter_entry, call.main_node);
    return result_t::ok;
}

result_t dispatch(filter_selector_t selector, filter_call_t& call, const filter_dialogs_t& dialogs) {
    if (call.record.big_document) call.record.big_document->plugin_uses_32_bits = true;
    switch (selector) {
    case filter_selector_t::parameters: return parameters(call);
    case filter_selector_t::prepare: return prepare(call);
    case filter_selector_t::start: return start(call, dialogs);
    case filter_selector_t::resume: return continue_selector(call.record);
    case filter_selector_t::finish: return finish(call);
    default: return result_t::ok;
    }
}

}  // namespace

void filter_main(i16 selector, void* record, std::intptr_t* data, i16* result,
                 const filter_dialogs_t& dialogs) noexcept {
    // With nowhere to report to, nothing is done; without a record or a data slot, nothing can be.
    if (!result) return;
    const bool is_about = filter_selector_t{selector} == filter_selector_t::about;
    const result_t outcome = alone(result_t::bad_parameters, [&] {
        if (!record || (!is_about && !data)) return result_t::bad_parameters;
        if (is_about) return guarded([&] { return about(*static_cast<ps::about_record_t*>(record), dialogs); });
        filter_call_t call{*static_cast<ps::filter_record_t*>(record), *data};
        const result_t done = guarded([&] { return dispatch(filter_selector_t{selector}, call, dialogs); });
        store_params(call);
        // A run ends with Finish or with a selector that fails. The next believes no size of a handle that this one
        // made, which the host may have disposed of since.
        if (done != result_t::ok || filter_selector_t{selector} == filter_selector_t::finish) forget_handle_sizes();
        return done;
    });
    *result = static_cast<i16>(outcome);
}

}  // namespace quillmark::Vph

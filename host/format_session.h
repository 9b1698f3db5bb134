#pragma once

#include <string_view>

#include "host/picture.h"
#include "host/session.h"
#include "plugins/common/photoshop/format_record.h"

namespace quillmark::qmkit::host {

struct layer_t {
    std::wstring name;
    bool visible = true;
    picture_c picture;
};

/// Has a format module read a file.
class format_session_c final : public session_c {
public:
    format_session_c(ps::entry_t entry, registry_t& registry, std::wstring_view path);

    /// Ready for a run. Change it to ask for the preview, or to play another host.
    ps::format_record_t record{};
    /// The path in Latin-1, cut to what fits; the record also has the whole of it in UTF-16.
    ps::file_spec_t file_spec{};

    /// Changes the record once the module has answered a selector, to play a host that changes it between selectors:
    /// whatever it leaves in the layer count decides whether the image is then read as layers.
    std::function<void(ps::format_selector_t, ps::format_record_t&)> on_answered;

    /// Sends one selector.
    ps::result_t call(ps::format_selector_t selector);

    /// Starts a layer and sends its three selectors.
    ps::result_t read_layer(i32 index);

    /// Sends the selectors of a whole import, and gives the first failure.
    ps::result_t run();

    /// The layers that have arrived in full. A flat image, as the preview is, makes one layer without a name.
    const std::vector<layer_t>& layers() const { return layers_; }

private:
    bool uses_32_bits() const { return record.host_supports_32_bits && record.plugin_uses_32_bits; }
    ps::result_t read_image();
    ps::result_t read_pixels(ps::format_selector_t selector);
    ps::result_t begin_picture();
    bool describes_pixels(ps::rect32_t rect);
    ps::result_t advance_state();

    std::u16string path_;
    ps::wide_file_spec_t wide_file_spec_{path_.c_str()};
    std::vector<layer_t> layers_;
    std::vector<const char16_t*> names_;  ///< which the module must keep alive until the import finishes
    picture_c picture_;
    i64 samples_received_ = 0;
};

}  // namespace quillmark::qmkit::host

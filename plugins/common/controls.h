// How a setting appears in a dialog.
#pragma once

#include "plugins/common/bridge.h"

namespace quillmark::Vph {

enum class control_kind_t {
    check_box,
    combo_box,
    slider,  ///< an edit, with a trackbar before it
};

control_kind_t control_kind(sys::dag::plug_ref_c plug);

/// Four decimals at most, and no trailing zeros.
sys::string_c format_real(float value);

/// Relates the values of a setting to the positions of its trackbar and to the text of its edit.
class slider_scale_c {
public:
    explicit slider_scale_c(const bridge_c::setting_t& setting);

    i32 position_of(float value) const;
    float value_at(i32 position) const;
    sys::string_c text_of(float value) const;

private:
    bool real_, logarithmic_;
};

}  // namespace quillmark::Vph

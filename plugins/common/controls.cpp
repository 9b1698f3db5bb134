#include "plugins/common/controls.h"

#include <cmath>

#include "sys/text/format.h"

namespace quillmark::Vph {
namespace {

constexpr float positions_per_unit = 10;

/// The top of a logarithmic setting, both as a value and as a position.
constexpr float top = 12800;

i32 rounded(float value) { return static_cast<i32>(std::floor(value + 0.5f)); }

}  // namespace

control_kind_t control_kind(sys::dag::plug_ref_c plug) {
    if (plug.type() == sys::dag::type_t::boolean) return control_kind_t::check_box;
    return plug.item_count() > 0 ? control_kind_t::combo_box : control_kind_t::slider;
}

sys::string_c format_real(float value) { return sys::format("%.4f", value).trim_right("0").trim_right("."); }

slider_scale_c::slider_scale_c(const bridge_c::setting_t& setting)
    : real_(setting.plug.type() == sys::dag::type_t::real), logarithmic_(setting.row.logarithmic) {}

i32 slider_scale_c::position_of(float value) const {
    if (logarithmic_) return rounded(top * std::pow(value / top, 0.2f));
    return rounded(real_ ? positions_per_unit * value : value);
}

float slider_scale_c::value_at(i32 position) const {
    const auto place = static_cast<float>(position);
    if (logarithmic_) return static_cast<float>(rounded(top * std::pow(place / top, 5.0f)));
    return real_ ? place / positions_per_unit : place;
}

sys::string_c slider_scale_c::text_of(float value) const {
    return real_ ? format_real(value) : sys::format("%d", rounded(value));
}

}  // namespace quillmark::Vph

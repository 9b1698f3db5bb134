#include "plugins/common/descriptor_bridge.h"

namespace quillmark::Vph {

using sys::dag::type_t;

void descriptor_bridge_c::transfer_attr(transfer_t mode, const setting_t& setting) {
    if (mode == transfer_t::read) read(setting.plug);
    if (mode == transfer_t::write) write(setting.plug);
}

void descriptor_bridge_c::read(sys::dag::plug_ref_c plug) {
    const auto got = [&](auto& value) { return get(plug.id(), value) == ps::result_t::ok; };
    if (ps::boolean_t on = 0; plug.type() == type_t::boolean && got(on)) plug.set_bool(on != 0);
    if (i32 number = 0; plug.type() == type_t::integer && got(number)) plug.set_int(number);
    if (double real = 0; plug.type() == type_t::real && got(real)) plug.set_real(static_cast<float>(real));
}

void descriptor_bridge_c::write(sys::dag::plug_ref_c plug) {
    if (plug.type() == type_t::boolean) put(plug.id(), plug.get_bool());
    if (plug.type() == type_t::integer) put(plug.id(), plug.get_int());
    if (plug.type() == type_t::real) put(plug.id(), double{plug.get_real()});
}

}  // namespace quillmark::Vph

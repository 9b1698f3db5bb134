#include "sys/dag/decl.h"

#include "sys/dag/attr/desc.h"

namespace quillmark::qmkit::sys::dag::decl {

attr::desc_t row_c::describe() const {
    attr::desc_t desc;
    desc.define(label_, type_);
    if (key_) desc.key = key_;
    desc.set_unit(unit_);
    desc.set_default_real(value_);
    desc.set_default_text(text_);
    desc.set_min_real(min_);
    desc.set_max_real(max_);
    desc.set_step_real(step_);
    wstring_c item;
    for (i64 next = 0; (next = item.next_token(items_, static_cast<size_t>(next), L"|")) >= 0;) desc.add_item(item);
    return desc;
}

}  // namespace quillmark::qmkit::sys::dag::decl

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

    std::wstring_view rest = items_;
    while (!rest.empty()) {
        size_t bar = rest.find(L'|', 1);
        while (bar != rest.npos && rest[bar - 1] == L' ') bar = rest.find(L'|', bar + 1);
        desc.add_item(rest.substr(0, bar));
        rest.remove_prefix(bar == rest.npos ? rest.size() : bar + 1);
    }
    return desc;
}

}  // namespace quillmark::qmkit::sys::dag::decl

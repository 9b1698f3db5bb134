#pragma once

#include "plugins/common/bridge.h"
#include "plugins/common/dlgtemplate.h"

namespace quillmark::Vph {

/// Lays sections out as a tab page whose controls a `dialog_bridge_c` can drive. Every mode does the same, and what
/// several transfers make adds up.
class template_bridge_c final : public bridge_c {
public:
    template_bridge_c();

    const dlgtemplate_c& page() const { return page_; }
    /// A resource header that names every control.
    const sys::string_c& header_text() const { return header_text_; }
    /// The attribute ids, as the lines of a macro.
    const sys::string_c& id_list_text() const { return id_list_text_; }

private:
    void begin_rollup(const rollup_t& rollup) override;
    void transfer_attr(transfer_t mode, const setting_t& setting) override;

    void add_names(const setting_t& setting);
    void add_template_rows(const setting_t& setting);

    dlgtemplate_c page_;
    sys::string_c header_text_, id_list_text_;
};

}  // namespace quillmark::Vph

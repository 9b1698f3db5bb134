// From a template to the attribute editor's controls and their layout.

#include "sys/img/theme.h"
#include "sys/ui/controls/attributes.h"
#include "sys/ui/controls/bucket.h"
#include "sys/ui/controls/button.h"
#include "sys/ui/controls/combobox.h"
#include "sys/ui/controls/plug.h"
#include "sys/ui/controls/spinner.h"
#include "sys/ui/controls/static.h"
#include "sys/ui/controls/textbox.h"
#include "sys/ui/list_layout.h"

namespace quillmark::qmkit::sys::ui::control {
namespace {

using dag::kind_t;
using dag::plug_ref_c;

constexpr i32 default_label_width = 70;
constexpr i32 line_height = 16, combo_height = 20, title_height = 20;
constexpr i32 gap = 6;

constexpr sizing_t fixed(i32 width, i32 height = line_height) { return {sizing_mode::fixed, {width, height}}; }
constexpr sizing_t stretched{sizing_mode::stretch};

}  // namespace

/// The title of a section. Given an editor, a click opens or closes the section.
class attributes_c::rollup_c : public static_c {
public:
    rollup_c(attributes_c* editor, u32 section) : editor_(editor), section_(section) {}

    void on_left_down(point_t) override {
        if (!editor_) return;
        const dag::node_ref_c node = editor_->node();
        node.is_section_expanded(section_) ? node.collapse_section(section_) : node.expand_section(section_);
        editor_->rebuild();  // Releases this title.
    }

private:
    attributes_c* editor_;
    u32 section_;
};

/// Is given the entries of a template in order, and fills the editor's container with their controls.
class attributes_c::builder_c {
public:
    builder_c(attributes_c& editor, wnd_c& panel)
        : editor_(editor),
          panel_(panel),
          label_width_(editor.label_width_ ? editor.label_width_ : default_label_width) {}

    void add_entry(const dag::ae_template_c::iterator_c& entry) {
        const wchar_t* text = nullptr;
        if (entry.rollup_start(&text) && !editor_.has_style(style_norollups)) add_title(text);
        if (!expanded_) return;
        if (entry.row_start()) row_ = {make_owned<layout::hlist_c>(), entry.row_info()};

        u64 user = 0;
        if (const u32 id = entry.get(nullptr, &user); id == 0) {
            add_separator();
        } else if (const plug_ref_c plug = editor_.node().find_plug(id, dag::side_t::inputs)) {
            entry.row_info(&text);
            entry.row_start() ? add_label(plug, *text ? text : plug.label(), user) : add_space(gap);
            add_value(plug);
            if (entry.row_end()) add_unit(plug);
        }
        ++row_.column;
        if (entry.row_end()) end_row();
    }

    owned<layout_c> finish() {
        root_->add_space(stretched);
        return std::move(root_);
    }

private:
    struct row_t {
        owned<layout_c> layout;
        i32 value = row_plain;
        i32 height = line_height;
        size_t column = 0;
        bool framed = false;

        bool value_in(i32 first, i32 last) const { return value >= first && value <= last; }
    };

    template <class Control>
    Control& add(u32 id, const sizing_t& sizing, u32 style = 0, std::optional<std::wstring_view> text = {}) {
        Control& control = panel_.adopt_child(make_owned<Control>(), {}, row_.layout.get(), sizing);
        control.create_child_ex(panel_, id, style, {.text = text});
        return control;
    }

    void add_space(i32 width) { row_.layout->add_space(fixed(width)); }

    /// The sizing of what stretches in an elastic editor.
    sizing_t elastic(i32 width, i32 height = line_height) const {
        return {editor_.has_style(style_elastic) ? sizing_mode::stretch : sizing_mode::fixed, {width, height}};
    }

    void add_title(std::wstring_view title) {
        const bool collapsable = editor_.has_style(style_collapsable);
        if (section_ > 0 && expanded_) root_->add_space(fixed(0, 8));
        expanded_ = !collapsable || editor_.node().is_section_expanded(section_);

        auto rollup = make_owned<rollup_c>(collapsable ? &editor_ : nullptr, section_++);
        panel_.adopt_child(std::move(rollup), {}, root_.get(), fixed(0, title_height))
            .create_child(panel_, expanded_ ? static_c::style_rollup_dn : static_c::style_rollup_rt, {.text = title});
        if (expanded_) root_->add_space(fixed(0, gap));
    }

    void add_separator() {
        add_space(12);
        add<static_c>(0, stretched, static_c::style_hline);
        add_space(12);
    }

    void add_label(plug_ref_c plug, std::wstring_view text, u64 user) {
        const bool is_button = plug.kind() == kind_t::none || plug.kind() == kind_t::boolean;
        if (row_.value == row_unlabelled) return add_space(20);
        if (is_button && (row_.value == row_plain || row_.value == row_checks)) return add_space(label_width_ + gap);

        const u32 style = static_c::style_right | (user & entry_hilight ? static_c::style_hilight : 0);
        add<static_c>(plug.id(), fixed(label_width_), style, text);
        add_space(row_.value_in(row_indented, row_unlabelled - 1) ? 28 : gap);
    }

    void add_value(plug_ref_c plug) {
        const kind_t kind = plug.kind();
        if (plug.item_count() > 0 && kind != kind_t::none && kind != kind_t::boolean) return add_choice(plug);
        switch (kind) {
        case kind_t::none: add<button_c>(plug.id(), elastic(128), 0, plug.label()); break;
        case kind_t::boolean: add_check_box(plug); break;
        case kind_t::color: add_bucket(plug); break;
        case kind_t::link: add<plug_c>(plug.id(), fixed(16)).enable_drop_target(true); break;
        case kind_t::integer:
        case kind_t::real:
        case kind_t::vector: add_number(plug); break;
        case kind_t::text: add_text(plug); break;
        case kind_t::path: add_path(plug); break;
        }
    }

    void add_check_box(plug_ref_c plug) {
        const bool compact = row_.column == 0 ? row_.value_in(row_check_first, row_check_first + 7)
                                              : row_.column == 1 && row_.value == row_check_second;
        const i32 width = row_.value == row_checks ? 90 : row_.value == row_unlabelled ? 78 : 128;
        add<button_c>(plug.id(), compact ? fixed(16) : elastic(width),
                      button_c::style_checkbox | (compact ? button_c::style_nolabel : 0), plug.label());
    }

    void add_choice(plug_ref_c plug) {
        auto& combo = add<combobox_c>(plug.id(), elastic(150 + 2 * theme.pad_x, combo_height));
        for (const wstring_c& item : plug.items()) combo.add_item(item);
        row_.height = combo_height;
    }

    void add_bucket(plug_ref_c plug) {
        row_.layout->add_space(elastic(10));
        add<bucket_c>(plug.id(), fixed(40)).enable_drop_target(true);
        row_.layout->add_space(elastic(14));
    }

    /// An edit box, and room before it for the frame that the container draws.
    editbox_c& add_edit_box(plug_ref_c plug, i32 width) {
        row_.framed = true;
        add_space(theme.pad_x);
        return add<editbox_c>(plug.id(), elastic(width));
    }

    void add_number(plug_ref_c plug) {
        editbox_c& box = add_edit_box(plug, (row_.value == row_narrow ? 42 : 52) - theme.pad_x);
        panel_.add_border(box, &add<spinner_c>(plug.id(), fixed(12)));
    }

    void add_text(plug_ref_c plug) {
        panel_.add_border(add_edit_box(plug, 128));
        if (editor_.has_style(style_elastic)) add_space(theme.pad_x);
    }

    void add_path(plug_ref_c plug) {
        panel_.add_border(add_edit_box(plug, 104 - theme.pad_x));
        add_space(2 * theme.pad_x);
        add<button_c>(plug.id(), fixed(24), 0, L"...");
    }

    void add_unit(plug_ref_c plug) {
        if (*plug.unit()) {
            add_space(gap);
            add<static_c>(plug.id(), fixed(32), 0, plug.unit());
        }
        if (!editor_.has_style(style_elastic)) row_.layout->add_space(stretched);
    }

    void end_row() {
        root_->add_space(fixed(0, row_.framed ? 2 + theme.pad_y : 2));
        root_->add_layout(std::move(row_.layout), fixed(128, row_.height));
        if (row_.framed) root_->add_space(fixed(0, theme.pad_y));
    }

    attributes_c& editor_;
    wnd_c& panel_;
    i32 label_width_;
    owned<layout_c> root_ = make_owned<layout::vlist_c>();
    row_t row_;
    u32 section_ = 0;  ///< Of the next title.
    bool expanded_ = true;
};

void attributes_c::create_controls(wnd_c& panel, const dag::ae_template_c& layout) {
    builder_c builder(*this, panel);
    for (dag::ae_template_c::iterator_c entry(layout); !entry.at_end(); entry.next()) builder.add_entry(entry);
    panel.set_layout(builder.finish());
}

}  // namespace quillmark::qmkit::sys::ui::control

#pragma once

#include "sys/dag/ae_template.h"
#include "sys/dag/listener.h"
#include "sys/set.h"
#include "sys/ui/control.h"

namespace quillmark::qmkit::sys::ui::control {

/// The node that owns a plug; any other object as it is.
object_c node_of(object_c object);

/// The attribute editor: labelled controls for the attributes of one node, laid out by the template of its class. Edits
/// reach the node at once and are reported to a listener. No event that is raised inside it reaches its ancestors.
class attributes_c : public xclass_c<control_c, cid::control_attributes> {
public:
    static constexpr u32 style_header = 0x1;   ///< The node's swatch and two toolbars.
    static constexpr u32 style_tooltip = 0x2;  ///< A box with help on the attribute under the pointer.
    static constexpr u32 style_footer = 0x4;   ///< Buttons that load and save the attributes.
    static constexpr u32 style_elastic = 0x8;  ///< The controls stretch with the panel.
    static constexpr u32 style_norollups = 0x10;
    static constexpr u32 style_scrollable = 0x20;
    static constexpr u32 style_collapsable = 0x40;

    // What the value of a template's row asks for. A compact check box has no caption.
    static constexpr i32 row_plain = 0;
    static constexpr i32 row_indented = 1;       ///< Up to 5: a wider gap after the label.
    static constexpr i32 row_unlabelled = 6;     ///< No label, and narrow check boxes.
    static constexpr i32 row_checks = 7;         ///< Check boxes narrow enough to stand side by side.
    static constexpr i32 row_check_first = 8;    ///< Up to 15: the first entry's check box is compact.
    static constexpr i32 row_narrow = 17;        ///< Narrow boxes for numbers.
    static constexpr i32 row_check_second = 18;  ///< The second entry's check box is compact.
    /// In the user value of a row's first entry: highlights the label.
    static constexpr u64 entry_hilight = 0x1;

    bool create(wnd_c& parent, std::wstring_view title, u32 style, u32 frame_word,
                const create_extra_t& extra) override;
    u32 parse_style_word(std::wstring_view word) const override;

    /// For the next node shown. 0 stands for the default.
    void set_label_width(i32 width) { label_width_ = width; }
    /// The first template of a class stays.
    void add_template(u32 class_id, const dag::ae_template_c& layout) { templates_.insert(class_id, layout); }

    /// Replaces all controls by those of the node. Anything but a node whose class has a complete template empties the
    /// editor, which then forgets the listener too. Neither is owned: show something else before deleting the node.
    void set_node(object_c object, dag::listener_c* listener);
    dag::node_ref_c node() const { return node_; }
    /// The editor does not watch the node: call this after changing it by other means.
    void refresh_values();
    /// Enables and disables controls by the template's rules: those that depend on an attribute, or with 0 all.
    void apply_enable_rules(u32 changed_id = 0);
    void update_swatch();

    /// The first control of that class among those of an attribute, or null.
    template <class Control>
    Control* find_control(u32 id) const {
        return static_cast<Control*>(find_control(id, Control::static_id));
    }

    bool on_event(wnd_c& source, event code, const event_arg_t& argument) override;
    void register_commands() override;
    symbol_state is_defined(std::wstring_view symbol) const override;
    void on_content_created() override;
    void on_timer(u32) override;

private:
    class builder_c;
    class rollup_c;

    static constexpr std::wstring_view load_button = L"attributes_c::button00";
    static constexpr std::wstring_view save_button = L"attributes_c::button01";

    const dag::ae_template_c* node_template() const;
    wnd_c* container() const;
    xvector_c<weak<control_c>> controls() const;
    control_c* find_control(u32 id, u32 class_id) const;
    void rebuild();
    void create_controls(wnd_c& panel, const dag::ae_template_c& layout);
    void fill_header();

    /// Whether the attribute's value changed.
    bool write_value(control_c& sender, dag::plug_ref_c plug, event code, const event_arg_t& argument);
    void show_text(dag::plug_ref_c plug);
    bool browse(dag::plug_ref_c plug);
    void announce_change(u32 id);
    void announce_link(dag::plug_ref_c plug, event code, object_c object);
    void load_attributes();
    void save_attributes();
    void follow_first(dag::flow_t flow);

    xset_c<u32, dag::ae_template_c> templates_;
    i32 label_width_ = 0;
    dag::node_ref_c node_;
    dag::listener_c* listener_ = nullptr;
    u32 help_id_ = 0;  ///< The attribute that the help box describes.
};

}  // namespace quillmark::qmkit::sys::ui::control

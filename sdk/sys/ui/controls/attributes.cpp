// The attribute editor's form, and the way from the node to the controls.

#include "sys/ui/controls/attributes.h"

#include "sys/dag/iterators.h"
#include "sys/dag/tooltips.h"
#include "sys/ui/controls/bitmap.h"
#include "sys/ui/controls/bucket.h"
#include "sys/ui/controls/button.h"
#include "sys/ui/controls/combobox.h"
#include "sys/ui/controls/plug.h"
#include "sys/ui/controls/textbox.h"
#include "sys/ui/controls/toolbar.h"
#include "sys/ui/os.h"
#include "sys/xml/xml.h"

namespace quillmark::qmkit::sys::ui::control {
namespace {

constexpr u32 help_period_ms = 250;

constexpr style_word_t style_words[] = {
    {L"header", attributes_c::style_header},           {L"tooltip", attributes_c::style_tooltip},
    {L"footer", attributes_c::style_footer},           {L"elastic", attributes_c::style_elastic},
    {L"norollups", attributes_c::style_norollups},     {L"scrollable", attributes_c::style_scrollable},
    {L"collapsable", attributes_c::style_collapsable},
};

/// Its symbols are the style words.
constexpr std::string_view config_text = R"(
<config>
  <cmduis>
    <cmdui hash="pimpl_attributes_c::focus_node">
      <icon>bullseye</icon>
      <label>Focus</label>
      <tooltip>Focus on the selected node</tooltip>
    </cmdui>
    <cmdui hash="pimpl_attributes_c::follow_first_I">
      <icon>arrow_lt</icon>
      <label>I plug</label>
      <tooltip>Follow the first connected I plug</tooltip>
    </cmdui>
    <cmdui hash="pimpl_attributes_c::follow_first_O">
      <icon>arrow_rt</icon>
      <label>O plug</label>
      <tooltip>Follow the first connected O plug</tooltip>
    </cmdui>
  </cmduis>
  <forms>
    <form hash="panel">
      <sep ifdef="header" size="4"/>
      <group ifdef="header" layout="hlist" size="66" padx="8">
        <bitmap hash="attributes_c::swatch" style="sunken" size="66"/>
        <sep size="8"/>
        <group layout="vlist">
          <toolbar hash="attributes_c::toolbar00" size="32" style="nolabels" dw="28" dh="28">
            <cmdui>pimpl_attributes_c::focus_node</cmdui>
            <sep/>
            <cmdui>pimpl_attributes_c::follow_first_I</cmdui>
            <cmdui>pimpl_attributes_c::follow_first_O</cmdui>
          </toolbar>
          <sep/>
          <toolbar hash="attributes_c::toolbar01" size="32" style="nolabels" dw="28" dh="28"/>
        </group>
      </group>
      <sep ifdef="header" size="4"/>
      <form ifdef="scrollable" style="lock_scrolls">
        <form hash="attributes_c::container"/>
      </form>
      <form ifndef="scrollable" hash="attributes_c::container"/>
      <sep ifdef="tooltip" size="4"/>
      <textbox ifdef="tooltip" hash="attributes_c::tooltip" size="84" style="sunken readonly"/>
      <sep ifdef="footer" ifndef="tooltip" size="4"/>
      <group ifdef="footer" layout="hlist" size="48" padx="24" pady="8">
        <button hash="attributes_c::button00">Load attributes</button>
        <sep size="16"/>
        <button hash="attributes_c::button01">Save attributes</button>
      </group>
    </form>
  </forms>
</config>)";

void show_value(control_c& control, dag::plug_ref_c plug) {
    // A combo box would report its new choice as if the user had made it.
    const suspension_c silent(control, wnd_state::live);
    if (auto* const button = object_cast<button_c>(&control)) {
        if (plug.kind() != dag::kind_t::path) button->set_state(plug.get_bool(), true);
    } else if (auto* const combo = object_cast<combobox_c>(&control)) {
        combo->set_selection(static_cast<size_t>(plug.get_int()));
    } else if (auto* const bucket = object_cast<bucket_c>(&control)) {
        bucket->set_color(plug.get_vec3());
    } else if (auto* const link = object_cast<plug_c>(&control)) {
        link->set_plug(plug);
        link->redraw();
    } else if (auto* const box = object_cast<editbox_c>(&control)) {
        box->set_text(plug.get_text());
    }
}

bool holds(dag::node_ref_c node, const dag::ae_template_c::state_t& state) {
    const dag::plug_ref_c plug = node.find_plug(state.id, dag::side_t::inputs);
    if (!plug) return true;
    return state.value == (plug.kind() == dag::kind_t::link ? plug.connection_count() > 0 : plug.get_int());
}

}  // namespace

object_c node_of(object_c object) {
    const dag::plug_ref_c plug(object);
    return plug ? plug.owner() : object;
}

bool attributes_c::create(wnd_c& parent, std::wstring_view title, u32 style, u32, const create_extra_t&) {
    set_style(style);
    xml_c config;
    if (!config.load_text(config_text) || !create_from_form(config, nullptr, nullptr, &parent, L"panel", "", true)) {
        return false;
    }
    set_caption(title);
    rebuild();
    return true;
}

u32 attributes_c::parse_style_word(std::wstring_view word) const { return find_style_word(style_words, word); }

symbol_state attributes_c::is_defined(std::wstring_view symbol) const {
    const u32 bit = parse_style_word(symbol);
    return bit == 0 ? symbol_state::unknown : has_style(bit) ? symbol_state::defined : symbol_state::undefined;
}

wnd_c* attributes_c::container() const { return find_child(L"attributes_c::container"); }

xvector_c<weak<control_c>> attributes_c::controls() const {
    xvector_c<weak<control_c>> found;
    const wnd_c* const panel = container();
    for (size_t i = 0; panel && i < panel->child_count(); ++i) {
        if (auto* const control = object_cast<control_c>(&panel->child_at(i))) found.push_back(control);
    }
    return found;
}

control_c* attributes_c::find_control(u32 id, u32 class_id) const {
    for (const weak<control_c>& control : controls()) {
        if (control->control_id() == id && control->is_a(class_id)) return control.get();
    }
    return nullptr;
}

void attributes_c::set_node(object_c object, dag::listener_c* listener) {
    const dag::node_ref_c node(object);
    const dag::ae_template_c* const layout = templates_.find(node.class_id());
    const bool shown = node && layout && layout->is_complete();
    node_ = shown ? node : nullptr;
    listener_ = shown ? listener : nullptr;
    rebuild();
}

const dag::ae_template_c* attributes_c::node_template() const {
    return node_ ? templates_.find(node_.class_id()) : nullptr;
}

void attributes_c::rebuild() {
    wnd_c* const panel = container();
    if (!panel) return;
    const weak<wnd_c> self = this;
    {
        const suspension_c outer(has_style(style_scrollable) ? *panel->parent() : *panel), inner(*panel);
        panel->set_layout(nullptr);
        panel->clear_borders();
        panel->destroy_children();
        if (!self) return;
        if (const dag::ae_template_c* const layout = node_template()) {
            create_controls(*panel, *layout);
            refresh_values();
            apply_enable_rules();
            panel->show_children(true);
        }
    }
    fill_header();
    for (const std::wstring_view name : {load_button, save_button}) {
        if (wnd_c* const button = find_child(name)) button->enable(static_cast<bool>(node_));
    }
}

void attributes_c::fill_header() {
    auto* const toolbar = find_child<toolbar_c>(L"attributes_c::toolbar01");
    if (!toolbar) return;
    update_swatch();
    if (const dag::ae_template_c* const layout = node_template()) {
        for (const wstring_c& name : layout->commands()) {
            if (name.empty()) toolbar->add_separator();
            if (cmdui_c* const item = find_cmdui(name)) toolbar->add_cmdui(*item);
        }
    }
    toolbar->rebuild();
    update_all();
}

void attributes_c::refresh_values() {
    for (const weak<control_c>& control : controls()) {
        if (!control) continue;
        if (const auto plug = node_.find_plug(control->control_id(), dag::side_t::inputs)) show_value(*control, plug);
    }
}

void attributes_c::apply_enable_rules(u32 changed_id) {
    const dag::ae_template_c* const layout = node_template();
    if (!layout) return;

    // Disabling the edit box that has the focus commits it, and the listener may then rebuild or release the editor.
    const weak<wnd_c> self = this;
    const xvector_c<weak<control_c>> candidates = controls();
    bool touched = false;
    for (const auto& [target, states] : layout->rules()) {
        using state_t = dag::ae_template_c::state_t;
        if (changed_id != 0 && std::ranges::count(states, changed_id, &state_t::id) == 0) continue;
        const bool enabled = std::ranges::all_of(states, [this](const state_t& state) { return holds(node_, state); });
        for (const weak<control_c>& control : candidates) {
            if (!control || control->control_id() != target) continue;
            control->enable(enabled);
            if (!self) return;
            touched = true;
        }
    }
    if (touched) container()->redraw();
}

void attributes_c::update_swatch() {
    auto* const bitmap = find_child<bitmap_c>(L"attributes_c::swatch");
    if (!bitmap) return;
    if (!node_) return bitmap->clear_image();
    img_c picture(dag::px_node_c::swatch_size, dag::px_node_c::swatch_size, pixel_format::rgb8);
    node_.draw_swatch(picture, {}, picture.bounds().size());
    bitmap->set_image(picture);
}

void attributes_c::on_content_created() { os_set_timer(hwnd(), help_period_ms); }

void attributes_c::on_timer(u32) {
    if (!has_style(style_tooltip)) return;
    u32 hovered = 0;
    // Controls that are scrolled out of sight lie behind the header and the help box.
    if (os_is_under_cursor(container()->hwnd())) {
        const point_t pointer = os_get_cursor_pos();
        for (const weak<control_c>& control : controls()) {
            if (control->get_rect_in_top().contains(pointer)) hovered = control->control_id();
        }
    }
    if (std::exchange(help_id_, hovered) == hovered) return;
    const wchar_t* const help = dag::attr_tooltip(hovered, false);
    find_child<textbox_c>(L"attributes_c::tooltip")->set_text(help ? help : L"");
}

}  // namespace quillmark::qmkit::sys::ui::control

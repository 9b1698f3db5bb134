// The way from the attribute editor's controls to the node and the listener.
//
// A listener may show another node or release the editor, and so may anything that runs while a dialog is open.

#include "sys/dag/iterators.h"
#include "sys/ui/controls/attributes.h"
#include "sys/ui/controls/textbox.h"
#include "sys/ui/forms/alert.h"
#include "sys/ui/forms/file_dialogs.h"
#include "sys/ui/os.h"

namespace quillmark::qmkit::sys::ui::control {
namespace {

using dag::flow_t;
using dag::node_ref_c;
using dag::plug_ref_c;

/// Tells whether an editor has come through a call unchanged.
class watch_c {
public:
    explicit watch_c(attributes_c& editor) : editor_(&editor), node_(editor.node()) {}
    bool shows_same_node() const { return editor_ && editor_->node() == node_; }

private:
    weak<attributes_c> editor_;
    node_ref_c node_;
};

/// An attribute's value at one moment. The text alone would miss a small change of a real.
struct snapshot_t {
    explicit snapshot_t(plug_ref_c of)
        : plug(of), source(of.first_connection()), text(of.get_text()), real(of.get_real()), vector(of.get_vec3()) {}
    bool operator==(const snapshot_t&) const = default;

    plug_ref_c plug, source;
    wstring_c text;
    float real;
    vec3_t vector;
};

/// An untouched box is not written back, as its text is only a rounded form of the value.
bool commit(textbox_c& box, plug_ref_c plug) {
    if (!box.edited()) return false;
    const bool changed = plug.set_text(box.text());
    if (const wstring_c stored = plug.get_text(); stored != box.text()) box.set_text(stored, textbox::notify::relayout);
    return changed;
}

template <class Dialog>
std::optional<wstring_c> choose_file(hwnd_t owner) {
    Dialog dialog;
    return dialog.run_open(owner) ? std::optional(wstring_c(dialog.result)) : std::nullopt;
}

std::optional<wstring_c> choose_path(dag::type_t type, hwnd_t owner) {
    switch (type) {
    case dag::type_t::image_path: return choose_file<modal::explorer::img_c>(owner);
    case dag::type_t::gbuffer_path: return choose_file<modal::explorer::gbf_c>(owner);
    case dag::type_t::ies_path: return choose_file<modal::explorer::ies_c>(owner);
    case dag::type_t::ior_path: return choose_file<modal::explorer::ior_c>(owner);
    default: return os_browse_folder(owner, L"Pick a directory");
    }
}

node_ref_c first_peer(node_ref_c node, flow_t flow) {
    const xvector_c<plug_ref_c> peers = node.get_connections(flow);
    return peers.empty() ? node_ref_c() : peers[0].owner();
}

}  // namespace

bool attributes_c::on_event(wnd_c& source, event code, const event_arg_t& argument) {
    auto* const sender = object_cast<control_c>(&source);
    if (!node_ || !sender) return true;

    if (const plug_ref_c plug = node_.find_plug(sender->control_id(), dag::side_t::inputs)) {
        if (sender->is_a(cid::control_plug)) {
            announce_link(plug, code, argument.object);
        } else if (write_value(*sender, plug, code, argument)) {
            announce_change(plug.id());
        }
    } else if (code == event::button_clicked && sender->get_name() == load_button) {
        load_attributes();
    } else if (code == event::button_clicked && sender->get_name() == save_button) {
        save_attributes();
    }
    return true;
}

bool attributes_c::write_value(control_c& sender, plug_ref_c plug, event code, const event_arg_t& argument) {
    switch (code) {
    case event::choice_changed: return plug.set_int(static_cast<i32>(argument.value));
    case event::color_changed: return plug.set_vec3(argument.color);
    case event::text_committed: {
        auto* const box = object_cast<editbox_c>(&sender);
        return box && commit(*box, plug);
    }
    case event::spinner_stepped:
        if (!plug.step(static_cast<i32>(argument.value))) return false;
        show_text(plug);
        return true;
    case event::button_clicked:
        if (plug.kind() == dag::kind_t::path) return browse(plug);
        if (plug.kind() != dag::kind_t::none) return plug.set_bool(argument.value != 0);
        plug.set_bool(true);
        return true;  // An action has no value to change; every click counts.
    default: return false;
    }
}

void attributes_c::show_text(plug_ref_c plug) {
    if (auto* const box = find_control<editbox_c>(plug.id())) box->set_text(plug.get_text());
}

bool attributes_c::browse(plug_ref_c plug) {
    const watch_c watch(*this);
    const std::optional<wstring_c> path = choose_path(plug.type(), hwnd());
    if (!path || !watch.shows_same_node() || !plug.set_text(*path)) return false;
    show_text(plug);
    return true;
}

void attributes_c::announce_change(u32 id) {
    const watch_c watch(*this);
    if (node_.has_flags(dag::node_flag::live_swatch)) update_swatch();
    if (listener_) listener_->on_attr_changed(node_, id, class_id());
    if (watch.shows_same_node()) apply_enable_rules(id);
}

void attributes_c::announce_link(plug_ref_c plug, event code, object_c object) {
    const weak<wnd_c> self = this;
    // Selecting a node that has no template makes the editor forget a listener which has yet to hear of the link.
    dag::listener_c* const listener = listener_;
    const node_ref_c peer(node_of(object));
    const bool relinked = code != event::plug_followed, removed = code == event::plug_unlinked;

    if (relinked) {
        if (node_.has_flags(dag::node_flag::live_swatch)) update_swatch();
        update_all();
        apply_enable_rules(plug.id());
    }
    if (!listener) return;
    if (self && code == event::plug_linked_new) listener->on_node_created(peer, static_id);
    if (self && !removed) listener->on_node_selected(peer, false, static_id);
    if (self && relinked) listener->on_connection(plug_ref_c(object), plug, !removed, static_id);
}

void attributes_c::load_attributes() {
    const watch_c watch(*this);
    const std::optional<wstring_c> path = choose_file<modal::explorer::xml_c>(hwnd());
    if (!path || !watch.shows_same_node()) return;

    const dag::plug_iter_c inputs(node_);
    const std::vector<snapshot_t> before(inputs.begin(), inputs.end());
    if (!node_.load_file(*path)) {
        modal::alert_c::show(*this, "The file cannot be read, or does not hold the attributes of this kind of node.",
                             "Load attributes", modal::alert_c::picture_error);
        return;
    }

    refresh_values();
    update_swatch();
    for (const snapshot_t& old : before) {
        if (listener_ && old != snapshot_t(old.plug)) listener_->on_attr_changed(node_, old.plug.id(), class_id());
        if (!watch.shows_same_node()) return;
    }
    apply_enable_rules();
}

void attributes_c::save_attributes() {
    const watch_c watch(*this);
    modal::explorer::xml_c dialog;
    if (!dialog.run_save(hwnd()) || !watch.shows_same_node() || node_.save_file(dialog.result)) return;
    modal::alert_c::show(*this, "The file cannot be written. The attributes have not been saved.", "Save attributes",
                         modal::alert_c::picture_error);
}

void attributes_c::register_commands() {
    control_c::register_commands();
    add_cmd(
        L"pimpl_attributes_c::focus_node",
        [this](const args_c&) {
            if (listener_) listener_->on_node_selected(node_, true, class_id());
        },
        [this](const args_c&) { return static_cast<bool>(node_); });

    for (const auto& [name, way] : {std::pair(L"pimpl_attributes_c::follow_first_I", flow_t::upstream),
                                    std::pair(L"pimpl_attributes_c::follow_first_O", flow_t::downstream)}) {
        const flow_t flow = way;
        add_cmd(
            name, [this, flow](const args_c&) { follow_first(flow); },
            [this, flow](const args_c&) {
                const node_ref_c peer = first_peer(node_, flow);
                return peer && !peer.is_a(cid::obj_mesh);
            });
    }
}

void attributes_c::follow_first(flow_t flow) {
    const node_ref_c peer = first_peer(node_, flow);
    if (!peer) return;
    const weak<wnd_c> self = this;
    set_node(peer, listener_);
    if (self && listener_) listener_->on_node_selected(peer, false, class_id());
}

}  // namespace quillmark::qmkit::sys::ui::control

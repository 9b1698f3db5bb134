// A window's children and ancestors.

#include "sys/ui/pimpl_wnd.h"

namespace quillmark::qmkit::sys::ui {
namespace {

/// Tries a window's own children before it looks further down.
template <class Predicate>
wnd_c* find_descendant(const wnd_c& window, const Predicate& matches) {
    for (const auto& child : window.pimpl().children) {
        if (matches(*child.window)) return child.window;
    }
    for (const auto& child : window.pimpl().children) {
        if (wnd_c* const found = find_descendant(*child.window, matches)) return found;
    }
    return nullptr;
}

size_t index_of(const wnd_c& parent, const wnd_c* child) {
    const auto& children = parent.pimpl().children;
    return static_cast<size_t>(std::ranges::find(children, child, &wnd_data_t::child_t::window) - children.begin());
}

}  // namespace

void wnd_c::add_child(wnd_c& child) {
    if (child.parent()) return;
    pimpl_->children.push_back({&child, nullptr});
    child.pimpl_->parent = this;
}

void wnd_c::own_child(owned<wnd_c> child, std::wstring_view name, layout_c* layout, const sizing_t& sizing) {
    wnd_c& window = *child;
    add_child(window);
    // A window that another one lists already stays there, as it is, and that one owns it from now on.
    wnd_c& parent = *window.parent();
    parent.pimpl_->children[index_of(parent, &window)].ownership = std::move(child);
    if (&parent != this) return;
    window.set_name(name);
    if (layout) layout->add_window(window, sizing);
}

bool wnd_c::destroy_child(const wnd_c* child) {
    const size_t index = index_of(*this, child);
    if (index == child_count()) return false;
    // Off the list first, so that no handler that runs meanwhile can destroy it a second time.
    const wnd_data_t::child_t record = std::move(pimpl_->children[index]);
    pimpl_->children.erase(index);
    record.window->pimpl_->parent = nullptr;
    record.window->close(close_mode::destroy);
    return true;
}

void wnd_c::destroy_self() {
    if (parent()) parent()->destroy_child(this);
}

void wnd_c::destroy_children() {
    while (child_count() > 0) destroy_child(&child_at(0));
}

void wnd_c::show_children(bool shown) {
    for (const weak<wnd_c>& child : children()) {
        if (child) child->show(shown ? show_mode::show : show_mode::hide);
    }
}

size_t wnd_c::child_count() const { return pimpl_->children.count(); }
wnd_c& wnd_c::child_at(size_t index) const { return *pimpl_->children[index].window; }

xvector_c<weak<wnd_c>> wnd_c::children() const {
    xvector_c<weak<wnd_c>> snapshot;
    for (const auto& child : pimpl_->children) snapshot.push_back(child.window);
    return snapshot;
}

wnd_c* wnd_c::get_ancestor(ancestor which) const {
    wnd_c* const container = is_child_style() && !is_floating() ? pimpl_->parent : nullptr;
    switch (which) {
    case ancestor::parent: return pimpl_->parent;
    case ancestor::container: return container;
    case ancestor::outermost: return container ? container->get_ancestor(which) : &pimpl_->owner;
    }
    return nullptr;
}

wnd_c* wnd_c::find_frame() const {
    if (!is_child_style()) return &pimpl_->owner;
    return parent() ? parent()->find_frame() : nullptr;
}

bool wnd_c::is_in_class(u32 id) const {
    const wnd_c* const container = get_ancestor(ancestor::container);
    return is_a(id) || (container && container->is_in_class(id));
}

wnd_c* wnd_c::find_child(std::wstring_view name) const {
    if (name.empty()) return nullptr;
    return find_descendant(*this, [&](const wnd_c& window) { return window.get_name() == name; });
}

wnd_c* wnd_c::find_child_by_hwnd(hwnd_t hwnd) const {
    if (!hwnd) return nullptr;
    return find_descendant(*this, [&](const wnd_c& window) { return window.hwnd() == hwnd; });
}

wnd_c* wnd_c::next_tab_child(const wnd_c& current, bool forward) const {
    const size_t count = child_count(), index = index_of(*this, &current);
    for (size_t step = 1; index < count && step < count; ++step) {
        wnd_c& sibling = child_at((index + (forward ? step : count - step)) % count);
        if (sibling.class_id() == cid::control_editbox && sibling.enabled()) return &sibling;
    }
    for (const auto& child : pimpl_->children) {
        if (wnd_c* const next = child.window->next_tab_child(current, forward)) return next;
    }
    return nullptr;
}

void wnd_c::redraw_tree() {
    const auto descendants = children();
    redraw();
    for (const weak<wnd_c>& child : descendants) {
        if (child) child->redraw_tree();
    }
}

void wnd_c::update_all() {
    for (const weak<wnd_c>& child : children()) {
        if (child) child->update_all();
    }
}

void wnd_c::refresh_all() {
    const weak<wnd_c> self = this;
    for (const weak<wnd_c>& child : children()) {
        if (child) child->refresh_all();
    }
    if (self) redraw();
}

}  // namespace quillmark::qmkit::sys::ui

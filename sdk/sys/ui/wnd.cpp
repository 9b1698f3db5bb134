// A window's life, texts and state.

#include "sys/ui/wnd.h"

#include "sys/ui/os.h"
#include "sys/ui/pimpl_wnd.h"

namespace quillmark::qmkit::sys::ui {
namespace {

bool exchange_bit(u32& word, u32 bit, bool set) { return has_any(std::exchange(word, with_bits(word, bit, set)), bit); }

void inherit_icon(wnd_c& window, const wnd_c* parent) {
    if (parent && parent->get_icon() && !window.get_icon()) window.set_icon(*parent->get_icon());
}

}  // namespace

void pimpl_wnd_c::reset() {
    static_cast<wnd_data_t&>(*this) = {};
    hscroll.bind(this, false);
    vscroll.bind(this, true);
}

wnd_c::wnd_c() : pimpl_(std::make_unique<pimpl_wnd_c>(*this)), life_(std::make_shared<char>()) {}

wnd_c::~wnd_c() { tear_down(true); }

/// Returns the outer size.
point_t wnd_c::prepare_native(wnd_kind kind, hinstance_t module, std::wstring_view text, point_t size, u32 frame_word) {
    pimpl_->caption = pimpl_->bar_text = wstring_c(text);
    pimpl_->kind = kind;
    pimpl_->hinstance = module;
    pimpl_->frame = frame_word;
    modal_result_ = dialog_result::none;
    return size + get_chrome_size();
}

bool wnd_c::create_child_window(hinstance_t module, hwnd_t parent, std::wstring_view text, point_t size,
                                u32 frame_word) {
    const point_t outer = prepare_native(wnd_kind::child, module, text, size, frame_word);
    return os_create_window(*this, parent, get_caption().c_str(), {}, outer) != nullptr;
}

bool wnd_c::create_as_child(wnd_c& parent, std::wstring_view text, u32 frame_word) {
    parent.add_child(*this);
    return create_child_window(parent.hinstance(), parent.hwnd(), text, {}, frame_word);
}

dialog_result wnd_c::create_modal(wnd_c* parent, hinstance_t module, hwnd_t owner, std::wstring_view caption,
                                  point_t size, u32 frame_word) {
    const point_t outer = prepare_native(wnd_kind::modal, module, caption, size, frame_word);
    inherit_icon(*this, parent);
    return os_run_modal(*this, owner, get_caption().c_str(), place_window(parent, outer), outer);
}

bool wnd_c::create_window(wnd_c* parent, hinstance_t module, hwnd_t owner, std::wstring_view caption, point_t size,
                          u32 frame_word) {
    const point_t outer = prepare_native(wnd_kind::modeless, module, caption, size, frame_word);
    inherit_icon(*this, parent);
    const point_t position = has_any(frame_word, frame::child) ? point_t{} : place_window(parent, outer);
    return os_create_dialog_window(*this, owner, get_caption().c_str(), position, outer) != nullptr;
}

point_t wnd_c::place_window(const wnd_c* parent, point_t size) {
    const wnd_c* const frame_window = parent ? parent->find_frame() : nullptr;
    const rect_t area = frame_window ? frame_window->get_rect() : os_work_area();
    const point_t spare = area.size() - size;
    return {std::max(area.x0 + spare.x / 2, 0), std::max(area.y0 + 2 * spare.y / 5, 0)};
}

void wnd_c::attach_hwnd(hwnd_t hwnd) {
    const weak<wnd_c> self = this;
    pimpl_->hwnd = hwnd;
    on_create();
    if (self) pimpl_->state |= wnd_state::attached | wnd_state::active;
}

void wnd_c::close(close_mode mode) {
    if (mode == close_mode::destroy || mode == close_mode::detach) {
        tear_down(mode == close_mode::destroy);
    } else if (hwnd()) {
        os_end_dialog(*this, mode == close_mode::accept);
    }
}

void wnd_c::tear_down(bool destroy_native) {
    if (!life_) return;  // Already under way, further up the stack.
    pimpl_wnd_c& data = *pimpl_;
    const hwnd_t native = data.hwnd;
    if (native) os_unbind_window(native);
    if (has_any(data.state, wnd_state::attached)) {
        const weak<wnd_c> self = this;
        data.state &= ~(wnd_state::attached | wnd_state::active);
        on_destroy();
        if (!self) return;
    }

    life_.reset();
    const weak<wnd_c> drag_site = data.drag_site;
    if (has_any(data.float_dock, dock_state::dragged)) layout::dock_compass = {};
    if (data.kind == wnd_kind::modal) os_wake_message_loop();
    set_layout(nullptr);
    if (data.hook) set_hook(nullptr);
    destroy_children();
    data.drop_target.reset();
    data.reset();
    const auto is_only_listed = [this](const auto& child) { return child.window == this && !child.ownership; };
    if (data.parent && data.parent->pimpl_->children.erase_if(is_only_listed) > 0) data.parent = nullptr;
    life_ = std::make_shared<char>();

    // Last of all: the focus moves on, and the handlers of other windows may release this one.
    if (native && destroy_native) os_destroy_window(native);
    if (drag_site) drag_site->pimpl_->cancel_dock_preview();
}

hwnd_t wnd_c::hwnd() const { return pimpl_->hwnd; }
hinstance_t wnd_c::hinstance() const { return pimpl_->hinstance; }
wnd_kind wnd_c::kind() const { return pimpl_->kind; }

const wstring_c& wnd_c::get_name() const { return pimpl_->name; }
const wstring_c& wnd_c::get_caption() const { return pimpl_->caption; }
const wstring_c& wnd_c::get_label() const { return pimpl_->label; }
const wstring_c& wnd_c::get_bar_text() const { return pimpl_->bar_text; }
void wnd_c::set_name(std::wstring_view name) { pimpl_->name = name; }

void wnd_c::set_caption(std::wstring_view text) {
    pimpl_->caption = text;
    if (hwnd()) os_set_window_text(hwnd(), get_caption().c_str());
    redraw();
}

void wnd_c::set_label(std::wstring_view text) {
    pimpl_->label = text;
    redraw();
}

const img_c* wnd_c::get_icon() const {
    if (pimpl_->icon) return &*pimpl_->icon;
    return parent() ? parent()->get_icon() : nullptr;
}

void wnd_c::set_icon(const img_c& icon) { pimpl_->icon = icon; }

u32 wnd_c::state_word() const { return pimpl_->state; }
bool wnd_c::enabled() const { return pimpl_->enabled; }
bool wnd_c::has_focus() const { return pimpl_->has_focus; }
bool wnd_c::button_held() const { return pimpl_->press.has_value(); }
bool wnd_c::pointer_inside() const { return pimpl_->pointer_inside; }

bool wnd_c::set_visible_flag(bool visible) { return exchange_bit(pimpl_->state, wnd_state::visible, visible); }
bool wnd_c::set_layout_flag(bool enabled) { return exchange_bit(pimpl_->state, wnd_state::layout, enabled); }
bool wnd_c::set_live_flag(bool live) { return exchange_bit(pimpl_->state, wnd_state::live, live); }

void wnd_c::set_visible(bool visible) {
    set_visible_flag(visible);
    redraw();
}

void wnd_c::set_layout_enabled(bool enabled) {
    set_layout_flag(enabled);
    if (enabled) relayout(false);
}

void wnd_c::show(show_mode mode) { os_show_window(hwnd(), mode); }
void wnd_c::enable(bool enabled) { os_enable_window(hwnd(), enabled); }

void wnd_c::set_focus() {
    if (hwnd()) os_set_focus(hwnd());
}

void wnd_c::redraw() {
    if (has_any(pimpl_->state, wnd_state::visible)) os_redraw(hwnd());
}

void wnd_c::set_hook(hook_c* hook) {
    const weak<wnd_c> self = this;
    hook_c* const previous = pimpl_->hook;
    if (previous) previous->on_detach(hook);
    pimpl_->hook = hook;
    if (hook) {
        set_focus();
        if (!self) return;
        hook->on_attach(*this);
    }
    on_hook_changed(previous, hook);
}

void wnd_c::register_customs() { pimpl_->state |= wnd_state::phase_unhandled; }
void wnd_c::register_commands() { pimpl_->state |= wnd_state::phase_unhandled; }

void wnd_c::add_custom(std::wstring_view class_name, custom_factory_t factory) {
    pimpl_->custom_c.push_back({wstring_c(class_name), std::move(factory)});
}

suspension_c::suspension_c(wnd_c& window, u32 state_bits)
    : window_(&window), suspended_(window.state_word() & state_bits) {
    window.pimpl().state &= ~suspended_;
}

suspension_c::~suspension_c() {
    if (window_ && has_any(suspended_, wnd_state::layout)) window_->set_layout_enabled(true);
    if (window_ && has_any(suspended_, wnd_state::visible)) window_->set_visible(true);
    if (window_ && has_any(suspended_, wnd_state::live)) window_->set_live_flag(true);
}

}  // namespace quillmark::qmkit::sys::ui

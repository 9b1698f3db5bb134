#pragma once

#include <memory>

namespace quillmark::qmkit::sys::ui {

/// A pointer to a window that turns null when the window is torn down or released. Any handler may do either, so code
/// that goes on after raising an event, running a command or moving the focus asks first:
///
///     const weak<wnd_c> self = this;
///     raise_event(event::text_committed);
///     if (self) redraw();
///
/// It is also the way to remember a popup or any other window that can go by itself.
template <class T>
class xweak_c {
public:
    xweak_c(T* window = nullptr) : window_(window) {
        if (window) life_ = window->life();
    }

    T* get() const { return life_.expired() ? nullptr : window_; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }

private:
    T* window_;
    std::weak_ptr<const void> life_;
};

template <class T>
using weak = xweak_c<T>;

}  // namespace quillmark::qmkit::sys::ui

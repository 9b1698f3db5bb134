#pragma once

#include <optional>

#include "sys/os/clock.h"

namespace quillmark::qmkit::sys::ui::control {

/// A press on the control that opened a popup first takes the focus from the popup, which closes it. This keeps the
/// same press from opening it again.
class reopen_guard_c {
public:
    /// Call it when the closing is over: that may itself take longer than the guard lasts.
    void note_closing() { closed_at_ = tick_count(); }
    bool just_closed() const { return closed_at_ && tick_count() - *closed_at_ <= guard_ms; }

private:
    static constexpr u32 guard_ms = 100;

    std::optional<u32> closed_at_;
};

}  // namespace quillmark::qmkit::sys::ui::control

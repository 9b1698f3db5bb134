#pragma once

#include "sys/geometry.h"

namespace quillmark::qmkit::sys {

/// Opens a file or web address as the desktop would; `parameters` may be null. With `wait`, returns only when the
/// process that was started has ended. False when nothing could be started.
bool shell_open(const wchar_t* target, const wchar_t* parameters = nullptr, bool wait = false, bool hidden = false);

namespace ui {

/// The primary screen less the task bar, in screen coordinates.
rect_t os_work_area();

}  // namespace ui
}  // namespace quillmark::qmkit::sys

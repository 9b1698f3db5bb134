// The native build has no desktop: nothing opens, and there is no screen.
#include "sys/os/shell.h"

namespace quillmark::qmkit::sys {

bool shell_open(const wchar_t*, const wchar_t*, bool, bool) { return false; }

rect_t ui::os_work_area() { return {}; }

}  // namespace quillmark::qmkit::sys

#include "sys/os/clock.h"

#include <windows.h>

namespace quillmark::qmkit::sys {

u32 tick_count() { return GetTickCount(); }

void sleep_ms(u32 milliseconds) { Sleep(milliseconds); }

}  // namespace quillmark::qmkit::sys

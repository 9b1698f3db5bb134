#pragma once

#include "sys/integers.h"

namespace quillmark::qmkit::sys {

/// Milliseconds since the system started; wraps after about 49.7 days.
u32 tick_count();

void sleep_ms(u32 milliseconds);

}  // namespace quillmark::qmkit::sys

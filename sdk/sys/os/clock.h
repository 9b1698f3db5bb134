#pragma once

#include "sys/integers.h"

namespace quillmark::qmkit::sys {

/// Milliseconds since the system started; wraps after about 49.7 days.
u32 tick_count();

/// Since a `tick_count`.
inline float seconds_since(u32 start) { return static_cast<float>(tick_count() - start) / 1000; }

void sleep_ms(u32 milliseconds);

}  // namespace quillmark::qmkit::sys

#include "sys/os/clock.h"

#include <chrono>
#include <thread>

namespace quillmark::qmkit::sys {

u32 tick_count() {
    const auto uptime = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<u32>(std::chrono::duration_cast<std::chrono::milliseconds>(uptime).count());
}

void sleep_ms(u32 milliseconds) { std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds)); }

}  // namespace quillmark::qmkit::sys

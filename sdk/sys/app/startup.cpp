#include "sys/app/startup.h"

#include "sys/os/network.h"
#include "sys/sysinfo.h"

namespace quillmark::qmkit::sys {
namespace {

bool started = false;

}  // namespace

void startup(log_handler_t handler, const wchar_t*) {
    if (started) return;
    log_set_handler(handler);
    sysinfo_init();
    winsock_startup();
    started = true;
}

void shutdown() {
    if (!started) return;
    started = false;
}

}  // namespace quillmark::qmkit::sys

#include "sys/app/startup.h"

#include "sys/img/cache.h"
#include "sys/img/theme.h"
#include "sys/os/network.h"
#include "sys/sysinfo.h"

namespace quillmark::qmkit::sys {
namespace {

bool started = false;

}  // namespace

void startup(log_handler_t handler, const wchar_t* product_code) {
    if (started) return;
    log_set_handler(handler);
    sysinfo_init();
    ui::theme_init(product_code);
    img::cache_c::init();
    winsock_startup();
    started = true;
}

void shutdown() {
    if (!started) return;
    started = false;
    img::cache_c::shutdown();
    ui::theme_shutdown();
}

}  // namespace quillmark::qmkit::sys

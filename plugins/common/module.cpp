#include "plugins/common/module.h"

#include "plugins/common/app.h"
#include "sys/app/startup.h"

namespace quillmark::Vph {
namespace {

constexpr const char* registry_key = R"(Software\Quillmark\Vph3)";

void* own_instance = nullptr;
sys::owned<vel::context::app_c> application;

}  // namespace

void on_attach(void* instance) noexcept {
    own_instance = instance;
    // Pixels can be processed without an application object, so the module loads whatever happens here.
    guarded([instance] {
        sys::startup();
        application = sys::make_owned<vel::context::app_c>(instance, registry_key, product_title);
        return ps::result_t::ok;
    });
}

void on_detach() noexcept {
    sys::shutdown();
    application.reset();
}

void* module_instance() { return own_instance; }

}  // namespace quillmark::Vph

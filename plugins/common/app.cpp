#include "plugins/common/app.h"

namespace quillmark::qmkit::vel::context {
namespace {

using namespace sys::dag::decl;

constexpr row_c preference_rows[] = {
    boolean(attr::veltra_shaderball_auto, L"Auto update"),
    integer(attr::veltra_shaderball_passes, L"Passes", 8).range(5, 512),
    boolean(attr::veltra_interactive_auto, L"Auto re-engage", true),
    integer(attr::veltra_interactive_hz, L"Rate", 5).range(1, 30).unit(L"Hz"),
    choice(attr::veltra_interactive_quality, L"Quality", L"Low quality|Medium quality|Production quality", 2),
    integer(attr::veltra_reserved_flags, L"Flags"),
};

}  // namespace

void app_c::px_auto_c::declare_attributes() { node().add_attrs(preference_rows); }

app_c::app_c(void* module, const char* registry_key, std::string_view title)
    : xclass_c(module, registry_key, title), preferences_path_(get_path(sys::app_path::config, L"preferences")) {}

}  // namespace quillmark::qmkit::vel::context

#include "sys/app/app.h"

#include <utility>

#include "sys/app/registry.h"
#include "sys/io/file.h"
#include "sys/os/process.h"

namespace quillmark::qmkit::sys {
namespace {

struct subfolder_t {
    app_path kind;
    std::wstring_view name, extension;
};

constexpr subfolder_t subfolders[] = {
    {app_path::config, L"configs", L".cfg"},
    {app_path::layout, L"layouts", L".cfg"},
    {app_path::script, L"scripts", L".lua"},
    {app_path::theme, L"themes", L".cfg"},
};

app_c* current_app = nullptr;
log_handler_t previous_handler = nullptr;

}  // namespace

app_c::app_c(void* module, const char* registry_key, std::string_view title, std::span<const wchar_t* const> arguments)
    : module_(module), args_(args_c::args_c_from_command_line(arguments)), title_(widen(title)) {
    current_app = this;
    // A second object must not chain the hook to itself.
    const log_handler_t replaced = log_set_handler(message_hook);
    if (replaced != message_hook) previous_handler = replaced;

    // The object is current and hears the log before it sets up its folders. No destructor runs if that fails.
    try {
        if (registry_key) set_registry_key(registry_key);
    } catch (...) {
        unhook();
        throw;
    }
}

app_c::~app_c() { unhook(); }

void app_c::unhook() {
    if (std::exchange(current_app, nullptr)) log_set_handler(std::exchange(previous_handler, nullptr));
}

app_c* app_c::current() { return current_app; }

void app_c::set_registry_key(const char* key) {
    const std::string_view text = key ? key : "";
    product_code_ = is_app_key(key) ? text.substr(text.rfind('\\') + 1) : "qmkit";
    registry_key_ = text;

    user_folder_ = sys::user_folder(product_code_);
    temp_folder_ = sys::temp_folder(true);
    program_file_.assign(os_module_path());
    program_folder_.assign(path_c::get_drive_dir(program_file_));
    create_user_folders();
}

void app_c::create_user_folders() const {
    for (const subfolder_t& subfolder : subfolders) make_dirs(get_path(subfolder.kind));
}

path_c app_c::get_path(app_path kind, std::wstring_view name) const {
    path_c path = user_folder_;
    if (!path.valid()) return path;

    if (kind == app_path::product_config) path.append(widen(product_code_)).append_text(L".cfg");
    for (const subfolder_t& subfolder : subfolders) {
        if (subfolder.kind != kind) continue;
        path.append(subfolder.name);
        if (!name.empty()) path.append(name).append_text(subfolder.extension);
    }
    return path;
}

void app_c::on_message(log_level, const char*, const char*, void*) {}

void app_c::message_hook(log_level level, const char* topic, const char* text, void* extra) {
    if (previous_handler) previous_handler(level, topic, text, extra);
    if (current_app) current_app->on_message(level, topic, text, extra);
}

}  // namespace quillmark::qmkit::sys

#include "sys/log.h"

#include <array>
#include <utility>

#include "sys/io/file.h"

namespace quillmark::qmkit::sys {
namespace {

constexpr std::wstring_view log_name = L"Vph3.log";

const void* log_owner = nullptr;
bool log_ended = false;
constinit file_handle_c log_file;
log_handler_t current_handler = log_default_handler;

/// Holds the log from the module's load to its unload.
const struct module_owner_t {
    module_owner_t() { log_begin(this); }
    ~module_owner_t() { log_end(this); }
} module_owner;

const char* prefix_of(log_level level) {
    switch (level) {
    case log_level::error: return "**** Error:";
    case log_level::warning: return "**** Warning:";
    case log_level::assertion: return "**** Assert:";
    default: return "**** Critical:";
    }
}

file_handle_c open_log_file() {
    std::array<wchar_t, 260> path;
    return appdata_file_path(log_name, path) ? file_open(path.data(), L"wt") : file_handle_c();
}

}  // namespace

log_handler_t log_set_handler(log_handler_t handler) {
    return std::exchange(current_handler, handler ? handler : log_default_handler);
}

void log_message(log_level level, const char* topic, const char* text, void* extra) {
    current_handler(level, topic, text, extra);
}

void log_default_handler(log_level level, const char* topic, const char* text, void*) {
    log_printf("%s [%s] %s\n", prefix_of(level), topic, text);
}

void log_file_sink(std::string_view text) {
    if (log_ended) return;
    if (!log_file) log_file = open_log_file();
    if (log_file.write(text)) log_file.flush();
}

void log_begin(const void* owner) {
    if (log_owner) return;
    log_owner = owner;
    log_ended = false;
}

void log_end(const void* owner) {
    if (owner != log_owner) return;
    if (log_file) log_file_sink("\n-- Finishing Retail build.");
    log_file = {};
    log_owner = nullptr;
    log_ended = true;
}

}  // namespace quillmark::qmkit::sys

#pragma once

#include <string_view>

#include "sys/text/format.h"

/// The process-wide log, for the host's thread only. Its file, "Vph3.log" in the maker's folder of the user's
/// application data, is created by the first line and closed when the module is unloaded.
namespace quillmark::qmkit::sys {

/// Any other value counts as critical.
enum class log_level { error = 1, warning = 2, assertion = 3, critical = 4 };

/// Receives a message; what `topic`, `text` and `extra` carry is the sender's choice.
using log_handler_t = void (*)(log_level level, const char* topic, const char* text, void* extra);

/// Installs a handler (null: the default one) and answers the one before.
log_handler_t log_set_handler(log_handler_t handler);
/// Hands a message to the installed handler.
void log_message(log_level level, const char* topic, const char* text, void* extra = nullptr);
/// Logs a line such as "**** Error: [topic] text".
void log_default_handler(log_level level, const char* topic, const char* text, void* extra);

/// Writes the text to the log file and flushes it; drops it when the file cannot be opened or the log has ended.
void log_file_sink(std::string_view text);

/// Logs the formatted text, cut to 1,023 characters.
template <class... Args>
void log_printf(std::string_view pattern, const Args&... args) {
    constexpr size_t longest_line = 1023;
    log_file_sink(format(pattern, args...).view().substr(0, longest_line));
}

/// The first caller becomes the log's owner; the SDK claims it itself when it is loaded.
void log_begin(const void* owner);
/// Closes the log with a last line; does nothing for anyone but the owner.
void log_end(const void* owner);

}  // namespace quillmark::qmkit::sys

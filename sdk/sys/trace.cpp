#include "sys/trace.h"

#include <algorithm>
#include <string>

#include "sys/os/clock.h"

namespace quillmark::qmkit::sys {

void trace_c::tick() { ++ticks_; }

void trace_c::reset() { ticks_ = total_ = errors_ = warnings_ = 0; }

void trace_c::summary() {
    print_cyan("%s%u error(s), %u warning(s)", done_prefix(), static_cast<u32>(errors_), static_cast<u32>(warnings_));
    errors_ = warnings_ = 0;
}

void trace_c::advance(progress_t& counter, u64 step) {
    const u64 before = std::min(counter.done, counter.total);
    counter.done = before + std::min(step, counter.total - before);
    if (counter.total == 0) return;
    const u64 reached = counter.done * 100 / counter.total;
    for (u64 percent = before * 100 / counter.total; percent < reached; ++percent) tick();
}

void trace_c::on_error(std::string_view message) {
    print_in(color_t::red, std::string(error_prefix()).append(message));
    ++errors_;
}

void trace_c::on_warning(std::string_view message) {
    print_in(color_t::magenta, std::string(warning_prefix()).append(message));
    ++warnings_;
}

void trace_c::on_begin_progress(u64 total, std::string_view title) {
    print_in(color_t::cyan, title);
    ticks_ = 0;
    total_ = total;
    start_tick_ = tick_count();
}

void trace_c::on_end_progress(std::string_view message) {
    print_in(color_t::cyan, message);
    total_ = 0;
}

void trace_c::print_in(color_t color, std::string_view text) {
    set_color(color);
    print_text(text);
    set_color(color_t::normal);
}

}  // namespace quillmark::qmkit::sys

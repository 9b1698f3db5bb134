#pragma once

#include <string_view>

#include "sys/base.h"
#include "sys/ids.h"
#include "sys/integers.h"
#include "sys/text/format.h"

namespace quillmark::qmkit::sys {

/// How far a job has come, in units of its own choosing. See trace_c::advance.
struct progress_t {
    u64 total = 0;
    u64 done = 0;
};

/// The sink for the errors, warnings and progress of a long operation. It only counts; a subclass
/// that shows anything implements set_color and print_text.
class trace_c : public xclass_c<base_c, cid::trace> {
public:
    /// The values are the text attributes of a Windows console.
    enum class color_t { normal = 7, green = 10, cyan, red, magenta, yellow, white };

    virtual void tick();
    virtual void reset();
    /// Prints the numbers of errors and warnings, and starts counting them anew.
    virtual void summary();

    /// Moves `counter` on and ticks once for every whole percent that it crosses.
    void advance(progress_t& counter, u64 step);

    template <class... A>
    void print(std::string_view text, const A&... args) {
        print_text(format(text, args...));
    }
    void print_empty() { print_text({}); }

    template <class... A>
    void print_cyan(std::string_view text, const A&... args) {
        print_in(color_t::cyan, format(text, args...));
    }
    template <class... A>
    void print_green(std::string_view text, const A&... args) {
        print_in(color_t::green, format(text, args...));
    }
    template <class... A>
    void print_yellow(std::string_view text, const A&... args) {
        print_in(color_t::yellow, format(text, args...));
    }
    template <class... A>
    void print_white(std::string_view text, const A&... args) {
        print_in(color_t::white, format(text, args...));
    }
    template <class... A>
    void print_red(std::string_view text, const A&... args) {
        print_in(color_t::red, format(text, args...));
    }
    template <class... A>
    void print_magenta(std::string_view text, const A&... args) {
        print_in(color_t::magenta, format(text, args...));
    }

    template <class... A>
    void error(std::string_view text, const A&... args) {
        on_error(format(text, args...));
    }
    template <class... A>
    void warning(std::string_view text, const A&... args) {
        on_warning(format(text, args...));
    }

    /// Announces a job of `total` ticks.
    template <class... A>
    void begin_progress(u64 total, std::string_view title, const A&... args) {
        on_begin_progress(total, format(title, args...));
    }
    template <class... A>
    void end_progress(std::string_view text, const A&... args) {
        on_end_progress(format(text, args...));
    }

    /// The tick_count at which the running progress began.
    u32 start_tick() const { return start_tick_; }
    u64 ticks() const { return ticks_; }
    /// Zero while no progress is running.
    u64 total() const { return total_; }
    u64 errors() const { return errors_; }
    u64 warnings() const { return warnings_; }

protected:
    virtual void set_color(color_t) {}
    virtual void print_text(std::string_view) {}

    virtual const char* error_prefix() const { return "error: "; }
    virtual const char* warning_prefix() const { return "warning: "; }
    virtual const char* done_prefix() const { return "Done! - "; }

    // These receive finished text, in which a "%" means nothing.
    virtual void on_error(std::string_view message);
    virtual void on_warning(std::string_view message);
    virtual void on_begin_progress(u64 total, std::string_view title);
    virtual void on_end_progress(std::string_view message);

private:
    void print_in(color_t color, std::string_view text);

    u32 start_tick_ = 0;
    u64 ticks_ = 0;
    u64 total_ = 0;
    u64 errors_ = 0;
    u64 warnings_ = 0;
};

namespace trace {

/// Neither shows nor counts anything: what a caller passes who wants no report.
class null_c : public xclass_c<trace_c, cid::trace_null> {
public:
    void tick() override {}
    void reset() override {}
    void summary() override {}

protected:
    void on_error(std::string_view) override {}
    void on_warning(std::string_view) override {}
    void on_begin_progress(u64, std::string_view) override {}
    void on_end_progress(std::string_view) override {}
};

}  // namespace trace
}  // namespace quillmark::qmkit::sys

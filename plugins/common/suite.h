#pragma once

#include "plugins/common/photoshop/suites.h"
#include "plugins/common/plugin.h"

namespace quillmark::Vph {

/// Holds one of the host's suites from its first use until it is released or the holder ends.
class suite_t {
public:
    constexpr suite_t(const char* name, i32 version) : name_(name), version_(version) {}
    suite_t(const suite_t&) = delete;
    suite_t& operator=(const suite_t&) = delete;
    ~suite_t() { release(); }

    /// A copy of the suite's procedures; none when the host refuses them, has no basic suite or lends a table that
    /// lacks one of those that the plug-ins call, and `error` then tells why.
    template <class Procedures>
    std::optional<Procedures> acquire(const ps::basic_suite_t* basic) {
        const void* table = acquire_table(basic);
        std::optional<Procedures> usable = ps::usable(static_cast<const Procedures*>(table));
        if (table && !usable) give_back_unusable();
        return usable;
    }
    void release();

    i32 error() const { return error_; }
    /// The error as a selector can answer it.
    ps::result_t result() const;

private:
    const void* acquire_table(const ps::basic_suite_t* basic);
    void give_back_unusable();

    const char* name_;
    i32 version_;
    /// The basic suite's, as it was when the suite was acquired.
    i32 (*release_)(const char* name, i32 version) = nullptr;
    const void* table_ = nullptr;
    i32 error_ = 0;
};

/// The suites that a module may hold from one selector to the next.
enum class suite_id_t {
    action_descriptor,
    action_control,
    basic_action_control,
    action_reference,
    action_list,
    descriptor_registry,
    ui_hooks,
    handle,
    zstring,
    access,
    file_list,
    buffer,
    channel_ports,
    runtime,
    property,
    alias_utility,
    resource,
    javascript,
};

suite_t& suite_holder(suite_id_t id);

/// Releases whatever those holders have acquired.
void release_suites();

}  // namespace quillmark::Vph

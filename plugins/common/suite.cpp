#include "plugins/common/suite.h"

#include <iterator>
#include <utility>

namespace quillmark::Vph {
namespace {

/// In the order of `suite_id_t`.
suite_t holders[] = {
    {ps::descriptor_suite_t::name, ps::descriptor_suite_t::version},
    {"bc1e4d70-f953-11d0-8d9f-00c04fd5f7ee", 3},
    {"3eb7c480-8797-11d1-8da7-00c04fd5f7ee", 2},
    {"df135117-c769-11d0-8079-00c04fd7ec47", 3},
    {"df135116-c769-11d0-8079-00c04fd7ec47", 2},
    {ps::registry_suite_t::name, ps::registry_suite_t::version},
    {"Photoshop UIHooks Suite for Plug-ins", 1},
    {ps::handle_suite_t::name, ps::handle_suite_t::version},
    {"AS ZString Suite", 1},
    {"SP Access Suite", 3},
    {"Photoshop GetFileList Suite for Plug-ins", 4},
    {"Photoshop Buffer Suite for Plug-ins", 1},
    {"Photoshop ChannelPorts Suite for Plug-ins", 3},
    {"SP Runtime Suite", 5},
    {"Photoshop Property Suite for Plug-ins", 1},
    {"Photoshop Alias Utility Suite", 1},
    {"Photoshop Resource Suite for Plug-ins", 3},
    {"JavaScript Scripting Suite", 2},
};
static_assert(std::size(holders) == static_cast<size_t>(suite_id_t::javascript) + 1);

}  // namespace

const void* suite_t::acquire_table(const ps::basic_suite_t* basic) {
    if (table_) return table_;
    const std::optional<ps::basic_suite_t> procs = ps::usable(basic);
    const void* table = nullptr;
    error_ = procs ? procs->acquire(name_, version_, &table) : ps::suite_error::bad_argument;
    if (error_ == 0 && !table) error_ = ps::suite_error::not_found;
    if (error_ == 0) release_ = procs->release;
    table_ = error_ == 0 ? table : nullptr;
    return table_;
}

void suite_t::give_back_unusable() {
    release();
    error_ = ps::suite_error::not_found;
}

void suite_t::release() {
    if (std::exchange(table_, nullptr)) release_(name_, version_);
}

ps::result_t suite_t::result() const {
    return std::in_range<i16>(error_) ? static_cast<ps::result_t>(error_) : ps::result_t::host_insufficient;
}

suite_t& suite_holder(suite_id_t id) { return holders[static_cast<size_t>(id)]; }

void release_suites() {
    for (suite_t& holder : holders) holder.release();
}

}  // namespace quillmark::Vph

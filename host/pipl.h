#pragma once

#include <map>
#include <optional>
#include <span>
#include <string>

#include "plugins/common/photoshop/basics.h"

namespace quillmark::qmkit::host {

/// The property list by which a module introduces itself.
class pipl_c {
public:
    /// Nothing when the resource is cut short or is no PiPL.
    static std::optional<pipl_c> parse(std::span<const std::byte> resource);

    /// A property's bytes with their padding; empty when it is missing.
    std::string property(ps::code_t key) const;

    /// The name of the function to call.
    std::string entry_name() const { return text(ps::code("8664"), 0); }

    /// The key of the module's entry in the descriptor registry.
    std::string unique_string() const { return text(ps::code("hstm"), 14); }

private:
    std::string text(ps::code_t key, size_t offset) const;

    std::map<ps::code_t, std::string> properties_;
};

}  // namespace quillmark::qmkit::host

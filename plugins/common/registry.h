// Photoshop's descriptor registry, where the settings last accepted stay from one run to the next.
#pragma once

#include "plugins/common/photoshop/suites.h"
#include "plugins/common/sections.h"
#include "sys/dag/node_ref.h"

namespace quillmark::Vph {

/// What one plug-in keeps there. The key is the unique string of its module.toml.
struct registry_entry_t {
    const char* key;
    std::span<const section_t> sections;
};

inline constexpr registry_entry_t filter_entry = {"20A3E39B-4136-4376-835F-C083543EFDBC", filter_sections};
inline constexpr registry_entry_t import_entry = {"20B2787B-8F36-BF76-23FF-8274BFCEFDBC", import_sections};

/// Settings that the registry lacks stay as they are. `basic` may be null.
ps::result_t registry_restore(const ps::basic_suite_t* basic, const registry_entry_t& entry, sys::dag::node_ref_c node);
ps::result_t registry_save(const ps::basic_suite_t* basic, const registry_entry_t& entry, sys::dag::node_ref_c node);

}  // namespace quillmark::Vph

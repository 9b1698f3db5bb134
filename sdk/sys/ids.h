#pragma once

#include <span>
#include <string_view>

#include "sys/integers.h"
#include "sys/text/string.h"

// Class ids and attribute ids share one space of 28-bit numbers. They are stored in files and in Photoshop's
// descriptors, so none of them may ever change.

namespace quillmark::qmkit::cid {
#define QM_ID(name, id, description) inline constexpr u32 name = id;
#include "sys/class_ids.def"
}  // namespace quillmark::qmkit::cid

namespace quillmark::qmkit::attr {
#include "sys/attr_ids.def"
#undef QM_ID

// These two have no key.
inline constexpr u32 cam_zclip_use = 0x653A1C5;
inline constexpr u32 cam_zclip = 0xCA1C933;
}  // namespace quillmark::qmkit::attr

namespace quillmark::qmkit::sys {

struct id_name_t {
    u32 id;
    const char* name;
};

/// Every class with its description, then every attribute with its dotted key.
extern const std::span<const id_name_t> id_table;

/// The description of a class, such as "DAG node"; null for any other id.
const char* class_id_name(u32 id);
/// The same for display: empty for any other id.
inline wstring_c class_description(u32 id) {
    const char* const name = class_id_name(id);
    return widen(name ? name : "");
}

/// The key of an attribute, such as "veltrafx.tmap.gamma"; null for any other id.
const char* config_key_name(u32 id);

/// The key (or "unknown") with `replacement` for everything that is not a letter or a digit.
string_c config_key_ident(u32 id, char replacement);

/// The braced form, such as {0F22-ED01}.
wstring_c id_to_text(u32 id);

/// Reads the braced form from the start of a text, in upper case only; 0 when it is malformed.
u32 id_from_text(std::wstring_view text);

}  // namespace quillmark::qmkit::sys

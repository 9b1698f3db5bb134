// The settings that users see and actions record, and where their controls lie. Descriptors, dialog controls and
// page layouts are all made from this one table.
#pragma once

#include <span>

#include "plugins/common/plugin.h"
#include "sys/geometry.h"

namespace quillmark::Vph {

enum class section_t { global, noise, lens, tonemapping, details, import_options };

// What each plug-in exchanges with the host, in the order in which it does.
inline constexpr section_t filter_sections[] = {section_t::global, section_t::tonemapping, section_t::noise,
                                                section_t::lens, section_t::details};
inline constexpr section_t import_sections[] = {section_t::import_options};

/// One setting. Its type, range and unit are the settings node's to tell.
struct row_t {
    u32 id;
    sys::rect_t rect;             ///< of its main control, in dialog units
    const char* label = nullptr;  ///< null where the setting's caption serves
    bool header = false;          ///< a check box with no label or unit beside it
    bool logarithmic = false;     ///< its trackbar gives most of its length to the small values
};

/// A group box.
struct rollup_t {
    const char* title;
    sys::rect_t rect;
    std::span<const row_t> rows;
};

/// Empty for a section that does not exist.
std::span<const rollup_t> rollups_of(section_t section);

/// Each setting owns four control ids in a row, beginning with that of its main control.
namespace control_offset {
inline constexpr i32 trackbar = 1;
inline constexpr i32 label = 2;
inline constexpr i32 unit = 3;
}  // namespace control_offset

inline constexpr i32 ids_per_setting = 4;

constexpr i32 base_control_id(section_t section) { return 1000 + 200 * static_cast<i32>(section); }

}  // namespace quillmark::Vph

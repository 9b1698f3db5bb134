#pragma once

#include <windows.h>

#include "plugins/common/plugin.h"
#include "sys/geometry.h"

namespace quillmark::Vph {

struct tooltip_t {
    const wchar_t* title;  ///< may be null
    const wchar_t* text;
    bool balloon = false;
    bool init_common_controls = false;
    sys::rect_t rect = {0, 0, 16, 16};  ///< where it applies, when the tool is the dialog itself
};

/// The tooltip's window, which dies with the dialog; null without a tool or a text.
HWND create_tooltip(HINSTANCE module, HWND dialog, HWND tool, const tooltip_t& tooltip);

}  // namespace quillmark::Vph

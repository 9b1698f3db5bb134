// The previews on the screen. A hidden control marks the area of each: `IDC_PREVIEW` or `IDC_PRESET_PREVIEW`.
#pragma once

#include "plugins/tonemap/win32/ui_state.h"

namespace quillmark::Vph {

/// Sizes both previews for the screen, and reads the input into them.
void prepare_previews(ui_state_t& state);

/// Processes a preview anew and shows it before returning; with the main one, its histogram and what it took.
void update_preview(ui_state_t& state, HWND window, i32 area_id);
inline void update_preview(ui_state_t& state) { update_preview(state, state.dialog, IDC_PREVIEW); }

/// Answers the WM_PAINT of the window that holds the area.
void paint_preview(const ui_state_t& state, HWND window, i32 area_id);

}  // namespace quillmark::Vph

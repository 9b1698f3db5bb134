#pragma once

// The system's handle types, for headers that must not pull in <windows.h>.
struct HDC__;
struct HDROP__;
struct HICON__;
struct HINSTANCE__;
struct HWND__;

namespace quillmark::qmkit::sys::ui {

using hcursor_t = HICON__*;
using hdc_t = HDC__*;
using hdrop_t = HDROP__*;
using hinstance_t = HINSTANCE__*;
using hwnd_t = HWND__*;

}  // namespace quillmark::qmkit::sys::ui

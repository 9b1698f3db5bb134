#pragma once

#include <span>

#include "sys/integers.h"

namespace quillmark::qmkit::sys::dag {

struct tooltip_t {
    u32 id;
    const wchar_t* caption = L"";
    const wchar_t* help = L"";
};

/// The part of `attr_tooltip`'s table that describes the nodes of a scene and the renderer.
std::span<const tooltip_t> scene_tooltips();

}  // namespace quillmark::qmkit::sys::dag

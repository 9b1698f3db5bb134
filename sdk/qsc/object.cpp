#include "qsc/object.h"

namespace quillmark::qmkit::qsc {
namespace {

using namespace sys::dag::decl;

constexpr row_c attributes[] = {
    text(attr::obj_alias, L"Alias", L"Object"),
    choice(attr::obj_visibility, L"Visibility", L"Normal visibility|Hide from camera|Hide completely").key(L"vis"),
    boolean(attr::obj_force_animation, L"Force animation").key(L"force_a"),
    boolean(attr::obj_subframes_use, L"Use subframes").key(L"use_sub"),
    integer(attr::obj_subframes, L"Subframes", 8).range(2, 160),
    boolean(attr::obj_deformation_use, L"Use deformation").key(L"use_def"),
    boolean(attr::obj_region_use, L"Use object region").key(L"use_region"),
    boolean(attr::obj_mask_color_use, L"Use mask color").key(L"use_mask"),
    color(attr::obj_mask_color, L"Mask color").key(L"mask"),
};

}  // namespace

void obj_c::declare_object(std::span<const row_c> rows) {
    expand_sections(node(), {0, 1});
    node().add_attrs(attributes);
    node().add_attrs(rows);
}

bool obj_c::validate() { return pivot_count() > 0 && (key_count() == 1 || key_count() == pivot_count()); }

bool obj_c::write_binary(sys::trace_c& progress, ctx_t& ctx) { return write_with_pivots(*this, pivots, progress, ctx); }

bool obj_c::read_binary(sys::trace_c& progress, ctx_t& ctx) { return read_with_pivots(*this, pivots, progress, ctx); }

}  // namespace quillmark::qmkit::qsc

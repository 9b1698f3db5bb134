#include "sys/dag/attr/desc.h"

#include "sys/ids.h"
#include "sys/text/text.h"

namespace quillmark::qmkit::sys::dag::attr {
namespace {

xvector_c<u32> accepted_classes(type_t type) {
    switch (type) {
    case type_t::layer_link: return {cid::layer_bsdf, cid::layer_emitter};
    case type_t::map_link:
        return {cid::map_cellular,   cid::map_checker, cid::map_colorgen, cid::map_composite,
                cid::map_correction, cid::map_dirt,    cid::map_filetex,  cid::map_gradient,
                cid::map_mix,        cid::map_noise,   cid::map_tiles};
    case type_t::filetex_link: return {cid::map_filetex};
    case type_t::fresnel_link: return {cid::map_fresnel};
    case type_t::photometric_link: return {cid::map_photometric};
    case type_t::material_link:
        return {cid::mtl_qmt, cid::mtl_blend, cid::mtl_bsdf, cid::mtl_emitter, cid::mtl_twosided};
    case type_t::object_link: return {cid::obj_cloud, cid::obj_field, cid::obj_geom, cid::obj_light};
    case type_t::mesh_link: return {cid::obj_mesh};
    default: return {};
    }
}

kind_t kind_of(type_t type) {
    if (type >= type_t::layer_link && type <= type_t::mesh_link) return kind_t::link;
    if (type >= type_t::image_path && type <= type_t::ior_path) return kind_t::path;
    return static_cast<kind_t>(type);
}

}  // namespace

void desc_t::define(std::wstring_view new_label, type_t new_type) {
    wstring_c derived;
    for (const wchar_t c : new_label) derived += c == L' ' ? L'_' : to_lower(c);
    define_with_key(new_label, derived, new_type);
}

void desc_t::define_with_key(std::wstring_view new_label, std::wstring_view new_key, type_t new_type) {
    *this = {.label = wstring_c(new_label),
             .key = wstring_c(new_key),
             .kind = kind_of(new_type),
             .type = new_type,
             .classes = accepted_classes(new_type)};
}

}  // namespace quillmark::qmkit::sys::dag::attr

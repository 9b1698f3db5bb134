#include "qsc/material.h"

#include "sys/dag/dag.h"

namespace quillmark::qmkit::qsc {
namespace {

using namespace sys::dag::decl;
namespace node_flag = sys::dag::node_flag;

constexpr row_c first_attributes[] = {
    text(attr::mtl_alias, L"Alias"),
    real(attr::mtl_preview_sl, L"Preview SL", 4).range(4, 8),
    choice(attr::mtl_preview_scene, L"Shaderball", L"Classic shaderball|Catalog shaderball"),
};

constexpr row_c last_attributes[] = {output(attr::mtl_out)};

}  // namespace

xmtl_c<float>::xmtl_c() : preview_(preview_size, preview_size, sys::pixel_format::rgb8) {
    preview_.fill_checker({200, 200, 200}, {128, 128, 128}, preview_size / 4);
}

void xmtl_c<float>::declare_material(std::initializer_list<std::span<const row_c>> blocks) {
    node().set_flags(node_flag::material | node_flag::saves_swatch);
    node().add_attrs(first_attributes);
    for (const auto block : blocks) node().add_attrs(block);
    node().add_attrs(last_attributes);
}

void xmtl_c<float>::render_swatch(sys::img_c& target, u32) {
    target.blit_scaled(0, 0, target.width(), target.height(), preview_);
}

void xmtl_c<float>::after_load() { set_preview(node(), swatch()); }

bool xmtl_c<float>::marshal_xml(sys::trace_c& progress, ctx_t& ctx) {
    return sys::dag::write_document_xml(progress, ctx, node(), preview_);
}

void xmtl_c<float>::set_tag(node_ref_c node, u64 tag) {
    if (auto* material = node.as<xmtl_c>()) material->tag_ = tag;
}

u64 xmtl_c<float>::get_tag(node_ref_c node) {
    const auto* material = node.as<xmtl_c>();
    return material ? material->tag_ : 0;
}

node_ref_c xmtl_c<float>::get_link(node_ref_c node) {
    const auto* material = node.as<xmtl_c>();
    return material ? material->link_ : nullptr;
}

void xmtl_c<float>::update(node_ref_c node) {
    if (auto* material = node.as<xmtl_c>()) material->bind_emitter();
}

void xmtl_c<float>::set_preview(node_ref_c node, const sys::img_c& picture) {
    auto* material = node.as<xmtl_c>();
    if (!material) return;
    const int side = std::min(picture.width(), picture.height());
    const auto square = sys::rect_t::at({(picture.width() - side) / 2, (picture.height() - side) / 2}, {side, side});
    material->preview_.blit_scaled_rect(0, 0, preview_size, preview_size, picture, square);
    node.set_flags(node_flag::swatch_dirty);
}

void xmtl_c<float>::get_preview(node_ref_c node, sys::img_c& out) {
    if (const auto* material = node.as<xmtl_c>()) out = material->preview_;
}

}  // namespace quillmark::qmkit::qsc

#pragma once

#include "sys/dag/iterators.h"
#include "sys/io/path.h"

// Small node classes that borrow the ids of real ones, for exercising the graph without a scene.

namespace quillmark::qmkit::test {

/// Mixes two other maps, names a file, and publishes twice its gamma as `map_tiling_u`.
class sample_map_c : public sys::xclass_c<sys::xclass_c<sys::dag::px_node_c, cid::map>, cid::map_filetex> {
public:
    void declare_attributes() override {
        using namespace sys::dag::decl;
        static constexpr row_c attributes[] = {
            text(attr::map_alias, L"Alias"),
            path(attr::filetex_path, L"Path", type_t::image_path),
            real(attr::filetex_gamma, L"Gamma", 1).range(0, 10),
            color(attr::mix_a_color, L"Color", 0x808080),
            link(attr::mix_a_color_map, L"A", type_t::map_link),
            link(attr::mix_b_color_map, L"B", type_t::map_link),
            real(attr::map_tiling_u, L"Twice").computed(),
            output(attr::map_out),
        };
        node().add_attrs(attributes);
    }

    void update() override {
        ++updates;
        node().set_real(attr::map_tiling_u, 2 * node().get_real(attr::filetex_gamma));
    }

    void after_load() override { ++loads; }

    void collect_resources(sys::xvector_c<sys::path_c>& paths) override {
        if (const sys::path_c file(node().get_text(attr::filetex_path)); file.valid()) paths.push_back(file);
    }

    int updates = 0;
    int loads = 0;
};

class sample_layer_c : public sys::xclass_c<sys::dag::px_node_c, cid::layer_bsdf> {
public:
    void declare_attributes() override {
        using namespace sys::dag::decl;
        static constexpr row_c attributes[] = {
            percent(attr::layer_weight, L"Weight", 100),
            link(attr::layer_weight_map, L"Weight map", type_t::map_link),
            output(attr::layer_out),
        };
        node().add_attrs(attributes);
    }
};

class sample_material_c : public sys::xclass_c<sys::xclass_c<sys::dag::px_node_c, cid::mtl>, cid::mtl_qmt> {
public:
    void declare_attributes() override {
        using namespace sys::dag::decl;
        static constexpr row_c attributes[] = {
            text(attr::mtl_alias, L"Alias"),
            link(attr::qmt_layers, L"Layers", type_t::layer_link).multi(),
            output(attr::mtl_out),
        };
        node().add_attrs(attributes);
    }
};

class sample_mesh_c : public sys::xclass_c<sys::dag::px_node_c, cid::obj_mesh> {
public:
    void declare_attributes() override {
        using namespace sys::dag::decl;
        static constexpr row_c attributes[] = {link(attr::mesh_mtl, L"Material", type_t::material_link)};
        node().add_attrs(attributes);
    }
};

class sample_graph_c : public sys::dag_c {
public:
    sample_graph_c() {
        register_class<sample_map_c>();
        register_class<sample_layer_c>();
        register_class<sample_material_c>();
        register_class<sample_mesh_c>();
    }

    node_ref_c map() { return create_node(cid::map_filetex); }
    node_ref_c layer() { return create_node(cid::layer_bsdf); }
    node_ref_c material() { return create_node(cid::mtl_qmt); }

    /// Links the one connectable output of `source`.
    status_t feed(node_ref_c source, node_ref_c target, u32 input_id = attr::mix_a_color_map) {
        using namespace sys::dag;
        return connect(plug_iter_c(source, plug_filter::output_connectors).get(), target.find_plug(input_id));
    }
};

}  // namespace quillmark::qmkit::test

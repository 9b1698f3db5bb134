#include <gtest/gtest.h>

#include <random>

#include "sys/dag/plug.h"
#include "tests/support/sample_graph.h"

namespace quillmark::qmkit {
namespace {

using namespace sys;
using dag::flow_t, dag::node_iterator_c, dag::node_ref_c, dag::plug_ref_c, dag::status_t;
using test::sample_graph_c;
using nodes_t = xvector_c<node_ref_c>;
namespace node_flag = dag::node_flag;

constexpr u32 input_a = attr::mix_a_color_map, input_b = attr::mix_b_color_map;

nodes_t listed(const node_iterator_c& iterator) {
    nodes_t nodes;
    for (const node_ref_c node : iterator) nodes.push_back(node);
    return nodes;
}

TEST(Dag, CreatesRegisteredClassesWithUidsThatAreNeverReused) {
    sample_graph_c graph, other;
    status_t status{};
    EXPECT_EQ(graph.register_class<test::sample_map_c>(), status_t::exists);
    EXPECT_EQ(graph.register_class(cid::cam, nullptr), status_t::wrong_object);
    EXPECT_FALSE(graph.create_node(cid::map, &status));
    EXPECT_EQ(status, status_t::not_found);

    graph.default_flags = node_flag::transient;
    EXPECT_TRUE(graph.map().has_flags(node_flag::transient));
    EXPECT_EQ(graph.delete_node(other.map()), status_t::not_found);
    graph.clear();
    const node_ref_c second = graph.map();
    EXPECT_EQ(second.uid(), 2u);
    EXPECT_FALSE(second.has_flags(node_flag::transient));
}

TEST(Dag, FindsNodesByClassAndBase) {
    sample_graph_c graph;
    const node_ref_c layer = graph.layer(), a = graph.map(), material = graph.material(), b = graph.map();
    EXPECT_EQ(listed(node_iterator_c(graph)), (nodes_t{layer, a, material, b}));
    EXPECT_EQ(listed(node_iterator_c(graph, std::array{cid::mtl, cid::layer_bsdf})), (nodes_t{layer, material}));
    EXPECT_EQ(dag::count_nodes(graph, cid::map), 2u);
    EXPECT_EQ(dag::find_node(graph, cid::map, 1), b);
    EXPECT_FALSE(dag::find_node(graph, cid::map, 2));
}

TEST(Dag, ARefusedLinkLeavesTheOldOneInPlace) {
    sample_graph_c graph, other;
    const node_ref_c a = graph.map(), b = graph.map(), c = graph.map();
    ASSERT_EQ(graph.feed(a, b), status_t::ok);
    ASSERT_EQ(graph.feed(b, c), status_t::ok);
    c.set_flags(node_flag::shown | node_flag::placed);

    EXPECT_EQ(graph.feed(a, b), status_t::exists);
    EXPECT_EQ(graph.feed(b, b), status_t::refused);
    EXPECT_EQ(graph.feed(c, c), status_t::refused);
    EXPECT_EQ(c.connect(attr::map_out, b.find_plug(input_a)), status_t::refused);
    EXPECT_EQ(graph.feed(graph.layer(), b), status_t::refused);
    EXPECT_EQ(graph.feed(a, b, attr::filetex_gamma), status_t::refused);
    EXPECT_EQ(graph.feed(other.map(), b), status_t::not_found);
    EXPECT_EQ(graph.connect_attrs(a, input_b, b, input_a), status_t::wrong_object);
    EXPECT_EQ(graph.connect_attrs(a, attr::map_out, b, attr::map_out), status_t::wrong_object);
    EXPECT_EQ(graph.disconnect_attrs(a, attr::map_out, c, input_a), status_t::not_found);
    EXPECT_EQ(b.find_plug(input_a).disconnect(a.find_plug(attr::map_out)), status_t::wrong_object);
    EXPECT_EQ(b.linked_node(input_a), a);

    EXPECT_EQ(graph.feed(a, c), status_t::ok);
    EXPECT_EQ(c.linked_node(input_a), a);
    EXPECT_TRUE(b.get_connections(flow_t{1}).empty());
    EXPECT_EQ(b.get_connections(flow_t{2}).count(), 1u);
}

TEST(Dag, ValidationFindsACycleMadeBehindItsBack) {
    sample_graph_c graph;
    const node_ref_c a = graph.map(), b = graph.map();
    graph.feed(a, b);
    EXPECT_TRUE(graph.validate());
    b.find_plug(attr::map_out).get()->connect(*a.find_plug(input_a).get());
    EXPECT_FALSE(graph.validate());
}

TEST(Dag, CollectsLinkedNodesDepthFirstAndStopsAtMeshes) {
    sample_graph_c graph;
    const node_ref_c map = graph.map(), first = graph.layer(), second = graph.layer(), material = graph.material();
    for (const node_ref_c layer : {first, second}) {
        graph.feed(map, layer, attr::layer_weight_map);
        graph.feed(layer, material, attr::qmt_layers);
    }
    ASSERT_EQ(graph.feed(material, graph.create_node(cid::obj_mesh), attr::mesh_mtl), status_t::ok);
    const auto collected = [&](node_ref_c start, flow_t flow) {
        nodes_t nodes;
        graph.collect_linked(start, nodes, flow);
        return nodes;
    };
    EXPECT_EQ(collected(material, flow_t::upstream), (nodes_t{material, first, map, second}));
    EXPECT_EQ(collected(second, flow_t::downstream), (nodes_t{second, material}));
    EXPECT_EQ(collected(first, flow_t::both), (nodes_t{first, material, second, map}));
}

TEST(Dag, LaysOutShownNodesInColumnsSpreadOverTheTallest) {
    sample_graph_c graph;
    const node_ref_c map = graph.map(), first = graph.layer(), second = graph.layer(), material = graph.material();
    const node_ref_c hidden = graph.map(), placed = graph.map();
    graph.feed(map, second, attr::layer_weight_map);
    for (const node_ref_c layer : {first, second}) graph.feed(layer, material, attr::qmt_layers);
    for (const node_ref_c node : {map, first, second, material, placed}) node.set_flags(node_flag::shown);
    placed.move_to({7, 9});
    graph.auto_layout();

    // The two layers, 43 high and 40 apart, make the tallest column: 126.
    EXPECT_EQ(second.get_rect(), (rect_t{-140, 0, -40, 43}));
    EXPECT_EQ(first.get_rect(), (rect_t{-140, 83, -40, 126}));
    EXPECT_EQ(material.get_rect(), rect_t::at({0, 39 * 126 / 79 - 39}, {100, 79}));
    EXPECT_EQ(map.get_rect(), rect_t::at({-280, 30 * 126 / 61 - 30}, {100, 61}));
    EXPECT_EQ(placed.get_rect(), (rect_t{7, 9, 107, 70}));
    EXPECT_EQ(hidden.get_rect(), (rect_t{0, 0, 100, 61}));
    EXPECT_TRUE(graph.order_nodes().empty());
}

TEST(Dag, WalksAChainLongerThanTheStackIsDeep) {
    sample_graph_c graph;
    const node_ref_c head = graph.map();
    node_ref_c tail = head;
    for (int i = 0; i < 30'000; ++i) {
        const node_ref_c next = graph.map();
        graph.feed(std::exchange(tail, next), next);
    }
    for (const node_ref_c node : node_iterator_c(graph)) node.update();
    head.invalidate();
    EXPECT_TRUE(tail.has_flags(node_flag::dirty));
    EXPECT_EQ(graph.feed(tail, head), status_t::refused);
    EXPECT_TRUE(graph.validate());
}

bool feeds(node_ref_c source, node_ref_c target) {
    return target && (source == target || feeds(source, target.linked_node(input_a)) ||
                      feeds(source, target.linked_node(input_b)));
}

TEST(Dag, RandomEditsKeepItValidAndRefuseExactlyTheCycles) {
    std::mt19937 random(4);
    sample_graph_c graph;
    int cycles = 0;
    for (int edit = 0; edit < 3000; ++edit) {
        while (graph.nodes().count() < 6) graph.map();
        const auto any_node = [&] { return dag::find_node(graph, cid::map, random() % graph.nodes().count()); };
        const node_ref_c source = any_node(), target = any_node();
        const u32 input = random() % 2 ? input_a : input_b;
        const node_ref_c before = target.linked_node(input);
        const auto action = random() % 10;

        if (action == 0 || graph.nodes().count() > 16) {
            ASSERT_EQ(graph.delete_node(source), status_t::ok);
        } else if (action == 1) {
            ASSERT_TRUE(graph.duplicate_node(source, static_cast<flow_t>(random() % 4)));
        } else if (action == 2) {
            graph.disconnect_attrs(before, attr::map_out, target, input);
            ASSERT_FALSE(target.linked_node(input));
        } else {
            const bool cyclic = feeds(target, source);
            cycles += cyclic;
            ASSERT_EQ(graph.feed(source, target, input) == status_t::refused, cyclic);
            ASSERT_EQ(target.linked_node(input), cyclic ? before : source);
        }
        ASSERT_TRUE(graph.validate());
    }
    EXPECT_GT(cycles, 100);
}

}  // namespace
}  // namespace quillmark::qmkit

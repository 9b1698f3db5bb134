#include "qsc/rttree/bvh_builder.h"

#include <numeric>

#include "tests/support/scenery.h"

namespace quillmark::qmkit::qsc::rttree {
namespace {

using boxes_t = std::vector<box_t>;

boxes_t random_boxes(size_t count) {
    test::dice_t dice;
    boxes_t boxes(count);
    for (box_t& box : boxes) {
        const vec3_t corner = dice.point(100);
        box = box_t::around({corner, corner + dice.point(9)});
    }
    return boxes;
}

box_t union_of(const boxes_t& boxes, std::span<const u32> numbers) {
    box_t all = box_t::none();
    for (const u32 number : numbers) all.add(boxes[number]);
    return all;
}

hierarchy_t build(const boxes_t& boxes, const bvh_settings_t& settings = {}, size_t threads = 1) {
    sys::trace_c trace;
    const box_t bounds = std::accumulate(boxes.begin(), boxes.end(), box_t::none(), std::bit_or());
    hierarchy_t tree = build_hierarchy(boxes, bounds, settings, threads, trace);
    EXPECT_EQ(trace.ticks(), 100u);
    return tree;
}

std::span<const u32> under(const hierarchy_t& tree, i32 index) {
    const bvh_node_t& node = tree.nodes[index];
    if (node.is_leaf()) return std::span(tree.order).subspan(node.first, -node.second);
    return {under(tree, node.first).begin(), under(tree, node.second).end()};
}

double weighted_area(const boxes_t& boxes, std::span<const u32> numbers) {
    const box_t box = union_of(boxes, numbers);
    const vec3_t size = box.max - box.min;
    return 2.0 * (size.x * size.y + size.y * size.z + size.z * size.x) * static_cast<double>(numbers.size());
}

/// Tries every place on every axis.
double cheapest_split(const boxes_t& boxes, std::span<const u32> numbers) {
    double cheapest = std::numeric_limits<double>::infinity();
    std::vector<u32> sorted(numbers.begin(), numbers.end());
    for (size_t axis = 0; axis < 3; ++axis) {
        std::ranges::sort(sorted, {}, [&](u32 i) { return std::pair(boxes[i].min[axis] + boxes[i].max[axis], i); });
        for (size_t k = 1; k < sorted.size(); ++k) {
            const std::span<const u32> all = sorted;
            cheapest = std::min(cheapest, weighted_area(boxes, all.first(k)) + weighted_area(boxes, all.subspan(k)));
        }
    }
    return cheapest;
}

TEST(BvhBuilder, EveryNodeTakesTheCheapestOfAllSplitsOrNone) {
    const boxes_t boxes = random_boxes(150);
    constexpr double node_cost = 1.5, prim_cost = 2;
    const hierarchy_t tree = build(boxes, {.node_cost = node_cost, .prim_cost = prim_cost});
    for (i32 i = 0; i < std::ssize(tree.nodes); ++i) {
        const bvh_node_t& node = tree.nodes[i];
        const std::span<const u32> numbers = under(tree, i);
        EXPECT_EQ(node.box, union_of(boxes, numbers));

        const double cheapest = cheapest_split(boxes, numbers), unsplit = weighted_area(boxes, numbers);
        const double visit = 2 * node_cost * unsplit / static_cast<double>(numbers.size());
        EXPECT_EQ(node.is_leaf(), numbers.size() <= 8 && prim_cost * cheapest + visit > prim_cost * unsplit);
        if (node.is_leaf()) continue;
        EXPECT_EQ(node.first, i + 1);
        EXPECT_NEAR(weighted_area(boxes, under(tree, node.first)) + weighted_area(boxes, under(tree, node.second)),
                    cheapest, cheapest * 1e-5);
    }
}

TEST(BvhBuilder, OneWorkerAndManyBuildTheSameTree) {
    const boxes_t boxes = random_boxes(20000);
    for (const u32 levels : {0, 1, 3}) {
        hierarchy_t alone = build(boxes, {.min_depth = levels}, 1);
        const hierarchy_t shared = build(boxes, {.min_depth = levels}, 6);
        EXPECT_TRUE(alone.nodes == shared.nodes && alone.order == shared.order) << levels;

        std::ranges::sort(alone.order);
        EXPECT_EQ(std::ranges::adjacent_find(alone.order), alone.order.end());
    }
}

TEST(BvhBuilder, MortonLevelsHalveTheBoundsAlongXThenYThenZ) {
    const boxes_t boxes = random_boxes(2000);
    const hierarchy_t tree = build(boxes, {.min_depth = 3});
    const box_t& bounds = tree.nodes[0].box;
    for (i32 depth = 0; depth < 6; ++depth) {
        const size_t axis = depth % 3;
        const float plane = std::lerp(bounds.min[axis], bounds.max[axis], depth < 3 ? 0.5f : 0.25f);
        const auto is_below = [&](u32 i) { return (boxes[i].min[axis] + boxes[i].max[axis]) / 2 < plane; };
        EXPECT_TRUE(std::ranges::all_of(under(tree, tree.nodes[depth].first), is_below)) << depth;
        EXPECT_TRUE(std::ranges::none_of(under(tree, tree.nodes[depth].second), is_below)) << depth;
    }
}

TEST(BvhBuilder, EqualBoxesEndAtTheLimitsOfLeafAndDepth) {
    const auto equal = [](size_t count) { return boxes_t(count, {{}, {1, 1, 1}}); };
    EXPECT_EQ(build(equal(1)).nodes.size(), 1u);
    EXPECT_EQ(build(equal(8)).nodes.size(), 1u);
    EXPECT_EQ(build(equal(9)).nodes.size(), 3u);
    EXPECT_EQ(build(equal(20), {.max_depth = 0}).nodes.size(), 1u);
    EXPECT_EQ(build(equal(3), {.min_depth = 1}).nodes.size(), 5u);
    EXPECT_EQ(build(equal(3), {.min_depth = 1, .min_leaf = 3}).nodes.size(), 1u);

    const hierarchy_t chain = build(equal(1000), {}, 4);
    EXPECT_EQ(chain.nodes.size(), 129u);
    EXPECT_EQ(chain.nodes.back().second, -936);
    EXPECT_TRUE(std::ranges::is_sorted(chain.order));
}

}  // namespace
}  // namespace quillmark::qmkit::qsc::rttree

#include "sys/ui/dock_tree.h"

#include <gtest/gtest.h>

#include "sys/text/format.h"

namespace quillmark::qmkit::sys::ui::layout {
namespace {

using enum split_type;

constexpr rect_t area{0, 0, 400, 400};

bsp_t leaf(size_t panel, float ratio = 0.5f) { return {.ratio = ratio, .panels = {panel}}; }
bsp_t split(split_type type, std::vector<bsp_t> children, float ratio = 0.5f) {
    return {.type = type, .ratio = ratio, .children = std::move(children)};
}

/// A leaf as its panels, the active one of several starred; a split as "h(...)" or "v(...)" with the ratios in between.
std::string describe(const bsp_t& node) {
    std::string text;
    for (size_t i = 0; i < node.panels.size(); ++i) {
        text += std::to_string(node.panels[i]) + (node.has_tabs() && i == node.active ? "*" : "");
    }
    if (node.children.empty()) return text;
    text += node.type == horz ? "h(" : "v(";
    for (const bsp_t& child : node.children) {
        text += describe(child) + (&child == &node.children.back() ? ")" : format(" %.3f ", child.ratio).c_str());
    }
    return text;
}

TEST(DockTree, BandsAndTabsDivideTheRectangle) {
    const bsp_t rows = split(horz, {leaf(0), leaf(1)});
    EXPECT_EQ(rows.child_rect(area, 0), (rect_t{0, 0, 400, 196}));
    EXPECT_EQ(rows.band_rect(area, 0), (rect_t{0, 196, 400, 204}));
    EXPECT_EQ(rows.child_rect(area, 1), (rect_t{0, 204, 400, 400}));
    EXPECT_EQ(split(vert, {leaf(0, 0.25f), leaf(1), leaf(2)}).child_rect({10, 20, 213, 50}, 1),
              (rect_t{64, 20, 107, 50}));

    EXPECT_EQ((bsp_t{.panels = {0, 1}}.tab_rect({5, 5, 205, 105}, 1)), (rect_t{95, 5, 185, 25}));
    EXPECT_EQ((bsp_t{.panels = {0, 1, 2, 3, 4, 5}}.tab_rect({0, 0, 300, 100}, 4)), (rect_t{200, 0, 250, 20}));
}

TEST(DockTree, ABandKeepsATenthOfTheWayFromItsNeighbours) {
    const struct {
        size_t band;
        i32 x;
        float ratio;
    } cases[] = {{0, -50, 0.06f}, {0, 96, 0.25f}, {0, 900, 0.54f}, {1, -50, 0.37f}, {1, 900, 0.93f}};
    for (const auto& [band, x, ratio] : cases) {
        bsp_t columns = split(vert, {leaf(0, 0.3f), leaf(1, 0.6f), leaf(2, 0.1f)});
        columns.move_band(area, band, {x, 0});
        EXPECT_NEAR(columns.children[band].ratio, ratio, 1e-6);
    }
}

TEST(DockTree, TheZoneUnderThePointDecidesWhereAPanelDocks) {
    // The middles of the leaves are (200, 200) when alone, and (200, 98) and (200, 302) in the rows.
    const bsp_t alone = leaf(0), rows = split(horz, {leaf(0), leaf(1, 0.2f)});
    const struct {
        bsp_t tree;
        point_t point;
        std::string result;
    } cases[] = {
        {alone, {200, 200}, "09*"},
        {alone, {200, 144}, "h(9 0.500 0)"},
        {alone, {200, 224}, "h(0 0.500 9)"},
        {alone, {175, 200}, "v(9 0.500 0)"},
        {alone, {255, 227}, "v(0 0.500 9)"},
        {alone, {256, 200}, "0"},
        {alone, {230, 230}, "0"},
        {{}, {200, 150}, ""},
        {{}, {200, 173}, "9"},
        {rows, {200, 60}, "h(9 0.165 0 0.500 1)"},
        {rows, {200, 140}, "h(0 0.250 9 0.750 1)"},
        {rows, {200, 340}, "h(0 0.500 1 0.750 9)"},
        {split(horz, {leaf(0, 0.75f), leaf(1)}), {240, 148}, "h(v(0 0.500 9) 0.750 1)"},
        {rows, {200, 200}, "h(0 0.500 1)"},
    };
    for (auto [tree, point, result] : cases) {
        dock_compass_t compass;
        EXPECT_EQ(tree.dock(9, area, point, compass), result.find('9') != std::string::npos) << result;
        EXPECT_EQ(describe(tree), result);
    }
}

TEST(DockTree, TheCompassShowsOnlyOverALeaf) {
    bsp_t rows = split(horz, {leaf(0), leaf(1)});
    dock_compass_t compass;
    rows.dock(9, area, {5, 5}, compass);
    EXPECT_EQ(compass.top, (rect_t{176, 46, 224, 70}));
    EXPECT_EQ(compass.right, (rect_t{228, 74, 252, 122}));
    rows.dock(9, area, {-5, 5}, compass);
    EXPECT_TRUE(compass.top.empty());
}

TEST(DockTree, WhatRemainsOfASplitTakesItsPlace) {
    const bsp_t tabs{.ratio = 0.9f, .active = 2, .panels = {0, 1, 2}};
    bsp_t tree = split(horz, {split(vert, {tabs, leaf(3)}, 0.3f), leaf(4)});
    for (const auto& [panel, result] :
         {std::pair{3, "h(012* 0.300 4)"}, {1, "h(0*2 0.300 4)"}, {4, "0*2"}, {0, "2"}, {2, ""}}) {
        EXPECT_TRUE(tree.remove(panel));
        tree.normalize();
        EXPECT_EQ(describe(tree), result);
    }
}

}  // namespace
}  // namespace quillmark::qmkit::sys::ui::layout

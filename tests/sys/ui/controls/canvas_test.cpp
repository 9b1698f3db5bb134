#include "sys/ui/controls/canvas.h"

#include "sys/ui/controls/explorer.h"
#include "sys/ui/controls/thumblist.h"
#include "sys/ui/dnd.h"
#include "sys/ui/os.h"
#include "tests/support/sample_graph.h"
#include "tests/sys/ui/controls/control_bench.h"
#include "tests/sys/ui/controls/recorder.h"

namespace quillmark::qmkit::sys::ui::control {
namespace {

using namespace test;
using canvas::view_t;
using testing::AllOf;
using testing::Each;
using testing::ElementsAre;
using testing::Ge;
using testing::IsEmpty;
using testing::SizeIs;
namespace node_flag = dag::node_flag;

TEST(CanvasView, MapsBetweenTheGraphAndTheClientArea) {
    view_t view{.size = {400, 300}};
    EXPECT_EQ(view.to_client({0, 0}), (point_t{200, 150}));
    EXPECT_EQ(view.to_graph({0, 0}), (point_t{-199, -149}));
    EXPECT_EQ(view.to_graph({399, 299}), (point_t{199, 149}));
    view.zoom = 4;
    EXPECT_EQ(view.to_graph({0, 150}), (point_t{-399, 0}));
    view.pan = {-1000, 50};
    EXPECT_EQ(view.to_client({1101, -50}), (point_t{250, 150}));

    constexpr i32 far = node_ref_c::max_coordinate;
    EXPECT_EQ((view_t{.pan = {far, 0}}).to_client({far, 0}).x, 2 * far - 1);
}

TEST(CanvasView, FitsAnAreaAtTheLargestZoomThatShowsIt) {
    for (const auto& [width, zoom] : {std::pair{399, 8}, {400, 7}, {799, 4}, {1599, 2}, {1600, 1}, {1 << 29, 1}}) {
        view_t view{.size = {400, 300}};
        view.fit({0, 20, width, 120});
        EXPECT_EQ(view.zoom, zoom) << width;
        EXPECT_EQ(view.pan, (point_t{-width / 2, -70}));
    }
}

/// The graph's origin lies in the middle of a 600 x 400 canvas.
class Canvas : public control_bench_c {
protected:
    Canvas() {
        window.set_rect(rect_t::at({20, 20}, point_t{800, 440} + window.get_chrome_size()), true);
        canvas = &add<canvas_c>({0, 0, 600, 400});
        canvas->set_dag(&graph, &listener);
    }

    node_ref_c show(node_ref_c node, point_t corner) {
        node.set_flags(node_flag::shown);
        node.move_to(corner);
        canvas->set_dag(&graph, &listener);
        return node;
    }

    /// The pixel that stands for a graph point in the initial view, where division rounds toward the middle.
    spot_t at(point_t point) const { return {*canvas, {300 + point.x - (point.x < 0), 200 + point.y - (point.y < 0)}}; }
    static point_t corner(node_ref_c node) { return node.get_rect().origin(); }
    spot_t header(node_ref_c node, point_t shift = {}) const { return at(corner(node) + point_t{40, 12} + shift); }
    spot_t input(node_ref_c node, i32 row = 0) const { return at(corner(node) + point_t{5, 34 + 18 * row}); }
    spot_t output(node_ref_c node) const { return at(corner(node) + point_t{95, 34}); }
    void move(node_ref_c node, point_t shift) { driver.drag(header(node), header(node, shift)); }

    std::vector<node_ref_c> selection() const { return canvas::nodes_with(&graph, node_flag::selected); }
    node_ref_c newest() const { return graph.nodes().back().get(); }

    sample_graph_c graph;
    recorder_c listener{cid::control_canvas};
    weak<canvas_c> canvas;
};

TEST_F(Canvas, AClickOrABandSelects) {
    const node_ref_c a = show(graph.map(), {-200, -100}), b = show(graph.map(), {-150, -90});
    const node_ref_c c = show(graph.map(), {50, 50});
    graph.map().move_to({-200, -100});  // It is not shown, so nothing hits it.

    driver.click(header(b, {-20, 0}));
    EXPECT_THAT(selection(), ElementsAre(b)) << "the one on top";
    EXPECT_THAT(listener.take(), ElementsAre(recorder_c::selected(b)));

    driver.press(at({-250, -150}));
    EXPECT_THAT(selection(), IsEmpty());
    driver.move(at({-200, 0}));
    EXPECT_THAT(selection(), IsEmpty()) << "the band only touches";
    driver.move(at({-199, 0}));
    driver.move(at({-190, 0}));
    driver.move(at({60, 60}));
    driver.release();
    EXPECT_THAT(selection(), ElementsAre(a, b, c));
    EXPECT_THAT(listener.take(), AllOf(SizeIs(Ge(2u)), Each(recorder_c::selected(a))))
        << "told at each move that left one node in the band, and only then";

    driver.click(header(c));
    EXPECT_THAT(selection(), ElementsAre(c));
}

TEST_F(Canvas, ADragMovesTheSelectionOrWithShiftWhatFeedsIt) {
    const node_ref_c a = show(graph.map(), {-280, -180}), b = show(graph.map(), {-140, -180});
    const node_ref_c c = show(graph.map(), {0, 60});
    graph.feed(a, b);
    graph.feed(b, c);
    const auto corners = [&] { return std::vector{corner(a), corner(b), corner(c)}; };

    driver.drag(at({-290, -190}), at({-100, -100}));
    move(a, {8, 40});
    EXPECT_THAT(corners(), ElementsAre(point_t{-272, -140}, point_t{-132, -140}, point_t{0, 60}));

    // The first move is too short to begin a drag. It must not shift the nodes of the last one, nor be lost.
    const spot_t goal = header(c, {50, 0});
    driver.press(header(c));
    driver.move(header(c, {3, 0}));
    driver.move(goal);
    EXPECT_EQ(canvas->get_cursor({}), os_load_cursor(cursor_shape::size_all));
    driver.release();
    EXPECT_THAT(corners(), ElementsAre(point_t{-272, -140}, point_t{-132, -140}, point_t{50, 60}));

    driver.hold(modifier::shift);
    move(b, {0, 100});
    EXPECT_THAT(corners(), ElementsAre(point_t{-272, -40}, point_t{-132, -40}, point_t{50, 60}));
    EXPECT_THAT(selection(), ElementsAre(b));

    driver.press(header(c));
    driver.glide(header(c, {0, 40}));
    os_release_capture();
    driver.glide(header(c, {0, 40}));
    EXPECT_EQ(corner(c), (point_t{50, 100})) << "a lost capture ends the drag";
    EXPECT_THAT(canvas::nodes_with(&graph, node_flag::moving), IsEmpty());
}

TEST_F(Canvas, ControlDragsACloneAndWithShiftItsInputsToo) {
    const node_ref_c a = show(graph.map(), {-280, 0}), b = show(graph.map(), {-140, 20});
    graph.feed(a, b);
    b.set_real(attr::filetex_gamma, 3);
    move(a, {0, 40});
    listener.take();

    driver.hold(modifier::ctrl);
    driver.drag(header(b), at({100, 40}));
    const node_ref_c clone = newest();
    EXPECT_EQ(graph.nodes().count(), 3u);
    EXPECT_EQ(clone.get_real(attr::filetex_gamma), 3);
    EXPECT_FALSE(clone.linked_node(attr::mix_a_color_map));
    EXPECT_EQ(clone.get_rect().center(), (point_t{100, 40}));
    EXPECT_THAT(listener.take(), ElementsAre(recorder_c::created(clone), recorder_c::selected(clone)));

    driver.hold(modifier::ctrl | modifier::shift);
    driver.drag(header(b), at({100, 140}));
    ASSERT_EQ(graph.nodes().count(), 5u);
    const node_ref_c second = selection().at(0), its_input = second.linked_node(attr::mix_a_color_map);
    EXPECT_EQ(second.get_rect().center(), (point_t{100, 140}));
    EXPECT_EQ(corner(its_input) - corner(second), corner(a) - corner(b));
    EXPECT_THAT((std::vector{corner(a), corner(b)}), ElementsAre(point_t{-280, 40}, point_t{-140, 20}));
    EXPECT_EQ(clone.get_rect().center(), (point_t{100, 40}));
}

TEST_F(Canvas, LinksAreDrawnFromEitherEndPickedUpAndDropped) {
    const node_ref_c a = show(graph.map(), {-250, -100}), b = show(graph.map(), {0, 0});
    constexpr u32 first = attr::mix_a_color_map, second = attr::mix_b_color_map;

    driver.drag(output(a), input(b));
    EXPECT_EQ(b.linked_node(first), a);
    EXPECT_THAT(listener.take(), ElementsAre(recorder_c::selected(a), recorder_c::linked(a, first)));

    driver.press(input(b));
    EXPECT_THAT(listener.take(), ElementsAre(recorder_c::selected(b), recorder_c::linked(a, first, false)));
    driver.glide(input(b, 1));
    driver.release();
    EXPECT_FALSE(b.linked_node(first));
    EXPECT_EQ(b.linked_node(second), a);

    driver.drag(input(b), output(a));
    driver.drag(input(b, 1), at({-100, 150}));
    EXPECT_EQ(b.linked_node(first), a);
    EXPECT_FALSE(b.linked_node(second));
}

TEST_F(Canvas, ARefusedLinkLeavesTheOldOneAndGoesUnreported) {
    const node_ref_c a = show(graph.map(), {-280, -100}), b = show(graph.map(), {-140, -100});
    const node_ref_c c = show(graph.map(), {0, 0}), material = show(graph.material(), {-280, 50});
    graph.feed(a, b);
    graph.feed(b, c);
    for (const node_ref_c source : {b, c, material}) {
        driver.drag(output(source), input(b));
        EXPECT_EQ(b.linked_node(attr::mix_a_color_map), a);
        EXPECT_THAT(listener.take(), ElementsAre(recorder_c::selected(source)));
    }
}

TEST_F(Canvas, AnInputForSeveralLinksKeepsOneRowFree) {
    const node_ref_c material = show(graph.material(), {0, 0});
    const node_ref_c a = show(graph.layer(), {-250, -100}), b = show(graph.layer(), {-250, 0});
    driver.drag(input(material, 0), output(a));
    driver.drag(input(material, 1), output(b));
    EXPECT_EQ(material.linked_node(attr::qmt_layers, 1), b);
    EXPECT_EQ(material.get_rect().height(), 25 + 3 * 18);

    driver.drag(input(material, 1), at({-50, 150}));
    EXPECT_THAT(material.find_plug(attr::qmt_layers).get_connections(), ElementsAre(a.find_plug(attr::layer_out)));
    EXPECT_EQ(material.get_rect().height(), 25 + 2 * 18);
}

TEST_F(Canvas, AltDragsAMaterialOutOfTheCanvasButNoOtherOutput) {
    const node_ref_c map = show(graph.map(), {-250, 0}), layer = show(graph.layer(), {0, 0});
    const node_ref_c material = show(graph.material(), {-250, -100});
    window.enable_drop_target(true);
    driver.hold(modifier::alt);
    driver.drag(output(map), input(layer));
    EXPECT_EQ(layer.linked_node(attr::layer_weight_map), map);

    driver.press(output(material));
    driver.glide(at({0, -100}));
    driver.glide({window, {700, 100}});
    driver.release();
    ASSERT_TRUE(driver.wait_for([&] { return !window.drops.empty(); }));
    EXPECT_EQ(window.drops[0].first, dnd::fmt_material);
    EXPECT_EQ(dnd::unpack<u64>(window.drops[0].second), material.uid());
}

TEST_F(Canvas, PansZoomsAboutThePointerAndFits) {
    driver.press(at({10, 10}), mouse_button::right);
    driver.glide(at({110, 50}));
    EXPECT_EQ(canvas->get_cursor({}), os_load_cursor(cursor_shape::hand));
    driver.release(mouse_button::right);
    EXPECT_EQ(canvas->view().pan, (point_t{100, 40}));

    const point_t pointer{450, 100}, under_it = canvas->view().to_graph(pointer);
    for (const auto& [notches, zoom] : {std::pair{1, 8}, {-3, 5}, {-5, 2}, {2, 4}}) {
        driver.wheel({*canvas, pointer}, notches);
        EXPECT_EQ(canvas->view().zoom, zoom);
        EXPECT_EQ(canvas->view().to_graph(pointer), under_it);
    }

    driver.double_click(*canvas);
    EXPECT_EQ(canvas->view().pan, (point_t{-50, -50}));
    show(graph.map(), {1000, 0});
    show(graph.map(), {1900, 139});  // 61 high
    driver.double_click(*canvas);
    EXPECT_EQ(canvas->view().pan, (point_t{-1500, -100}));
    EXPECT_EQ(canvas->view().zoom, 4);
}

TEST_F(Canvas, TakesDropsOnlyFromAnExplorerOfItsGraph) {
    auto& explorer = add<explorer_c>({600, 0, 800, 440}, L"existing creatable dnd");
    auto& loose_list = add<thumblist_c>({0, 400, 100, 440});
    sample_graph_c other_graph;
    other_graph.map();
    explorer.set_dag(&other_graph);
    wnd_c& list = *explorer.creatable_list();
    const u64 map_class = cid::map_filetex;

    canvas->on_drop({}, loose_list, dnd::fmt_new_node, dnd::pack(map_class));
    canvas->on_drop({}, list, dnd::fmt_new_node, dnd::pack(cid::map_filetex));
    canvas->on_drop({}, list, dnd::fmt_new_node, dnd::pack(u64{cid::cam}));
    canvas->on_drop({}, list, dnd::fmt_material, dnd::pack(map_class));
    for (const u64 index : {0, 1}) canvas->on_drop({}, list, dnd::fmt_existing_node, dnd::pack(index));
    EXPECT_EQ(graph.nodes().count(), 0u);
    EXPECT_THAT(canvas::nodes_with(&other_graph, node_flag::shown), IsEmpty());
    EXPECT_THAT(listener.take(), IsEmpty());

    canvas->on_drop({400, 300}, list, dnd::fmt_new_node, dnd::pack(map_class));
    EXPECT_EQ(newest().get_rect().center(), (point_t{100, 100}));
    EXPECT_THAT(listener.take(), ElementsAre(recorder_c::created(newest()), recorder_c::selected(newest())));
}

TEST_F(Canvas, SurvivesAListenerThatDeletesTheGraphOrTheCanvas) {
    for (const bool on_link : {false, true}) {
        const node_ref_c a = show(graph.map(), {-250, -100}), b = show(graph.map(), {0, 0});
        graph.feed(a, b);
        listener.react = [&] {
            graph.clear();
            on_link ? window.destroy_children() : canvas->set_dag(nullptr);
        };
        driver.drag(on_link ? input(b) : header(b), at({100, 150}));
        EXPECT_EQ(listener.take().size(), 1u);
    }
}

TEST_F(Canvas, PaintsBoxesLinksAndTheOverview) {
    // The sample map has an output without a connector, which must not push the link down a row.
    const node_ref_c a = show(graph.map(), {-250, 1}), b = show(graph.map(), {1, 1});
    graph.feed(a, b);
    driver.click(header(b));
    const img_c image = driver.capture(*canvas);
    const rgb8_c accent = color(theme_color::accent), plain = color(theme_color::canvas), map{100, 118, 135};

    // The box of `b` is (301, 200)-(401, 261).
    EXPECT_EQ(pixel_at(image, {303, 202}), (rgb8_c{216, 0, 115})) << "the header";
    EXPECT_EQ(pixel_at(image, {350, 260}), rgb8_c::black) << "the frame";
    EXPECT_EQ(pixel_at(image, {299, 233}), rgb8_c::white) << "the linked input";
    EXPECT_EQ(pixel_at(image, {299, 251}), map) << "the free input";
    EXPECT_EQ(count_pixels(image, {350, 190, 351, 200}, accent), 3) << "the selection";
    const rgb8_c link = pixel_at(image, {180, 234});
    EXPECT_TRUE(link.r > 240 && link.g < 80 && link.b < 80);
    const auto thickness = [&](i32 x) { return 16 - count_pixels(image, {x, 226, x + 1, 242}, plain); };
    EXPECT_GT(thickness(217), thickness(185) + 2) << "the arrow head";

    // The nodes span 351 x 61 units, which the overview centres in (442, 8)-(592, 158).
    EXPECT_EQ(pixel_at(image, {460, 70}), blend({216, 0, 115}, accent, 64));

    canvas->set_dag(nullptr);
    for (const auto& [notches, lines] : {std::pair{0, 10}, {-4, 20}, {-1, 0}}) {
        driver.wheel(*canvas, notches);
        EXPECT_EQ(count_pixels(driver.capture(*canvas), {402, 102, 502, 103}, blend(plain, rgb8_c::black, 32)), lines);
    }
    canvas->enable(false);
    EXPECT_EQ(count_pixels(driver.capture(*canvas), {0, 0, 600, 400}, plain), 600 * 400);
}

}  // namespace
}  // namespace quillmark::qmkit::sys::ui::control

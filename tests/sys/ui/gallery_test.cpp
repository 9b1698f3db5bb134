// The whole toolkit in one window, as a small material editor. Its screenshots are the ones to look at after any change
// to painting; docs/images/toolkit.png is a copy of gallery_dark.png.

#include <gmock/gmock.h>

#include <set>

#include "qsc/scene.h"
#include "sys/img/stock_icon.h"
#include "sys/text/format.h"
#include "sys/ui/controls/attributes.h"
#include "sys/ui/controls/bitmap.h"
#include "sys/ui/controls/canvas.h"
#include "sys/ui/controls/combobox.h"
#include "sys/ui/controls/explorer.h"
#include "sys/ui/controls/listbox.h"
#include "sys/ui/controls/progress.h"
#include "sys/ui/controls/textbox.h"
#include "sys/ui/controls/thumblist.h"
#include "sys/xml/xml.h"
#include "tests/support/ui_driver.h"
#include "tests/sys/ui/gallery_form.h"

namespace quillmark::qmkit::sys::ui::control {
namespace {

using namespace test;
using dag::node_ref_c;
using dag::plug_ref_c;
using dag::side_t;
namespace node_flag = dag::node_flag;

constexpr u32 node_classes[] = {cid::mtl_bsdf,  cid::mtl_twosided, cid::mtl_emitter, cid::map_checker, cid::map_noise,
                                cid::map_tiles, cid::map_cellular, cid::map_mix,     cid::map_gradient};

/// The alias and the inputs of the node's own class, each link in the row of the value before it.
dag::ae_template_c template_of(node_ref_c node) {
    dag::ae_template_c layout;
    layout.begin_rollup(class_description(node.class_id()));
    layout.add_attr(node.is_a(cid::mtl) ? attr::mtl_alias : attr::map_alias);
    for (const plug_ref_c plug : dag::plug_iter_c(node)) {
        const std::string_view key = config_key_name(plug.id());
        if (key.starts_with("map.") || key.starts_with("mtl.")) continue;
        if (plug.kind() != dag::kind_t::link) {
            layout.end_row();
            layout.begin_row(plug.label());
        }
        layout.add_attr(plug.id());
    }
    layout.end_row();
    layout.end_rollup();
    return layout;
}

void for_each_descendant(const wnd_c& window, const std::function<void(wnd_c&)>& visit) {
    for (const weak<wnd_c>& child : window.children()) {
        visit(*child);
        for_each_descendant(*child, visit);
    }
}

/// Keeps the explorer, the canvas and the attribute editor in step over one scene.
class gallery_c : public wnd_c {
public:
    ~gallery_c() override { close(close_mode::destroy); }

    template <class Control = wnd_c>
    Control& get(std::wstring_view name) const {
        return *find_child<Control>(name);
    }
    explorer_c& explorer() const { return get<explorer_c>(L"explorer"); }
    canvas_c& canvas() const { return get<canvas_c>(L"canvas"); }
    attributes_c& editor() const { return get<attributes_c>(L"attributes"); }
    dag_c& graph() { return scene_.graph(); }

    void list_nodes() { explorer().set_dag(&graph(), &listener_); }

private:
    class listener_c : public dag::listener_c {
    public:
        explicit listener_c(gallery_c& gallery) : gallery_(gallery) {}

        bool on_node_created(node_ref_c, u32) override {
            gallery_.list_nodes();
            return true;
        }
        bool on_node_selected(node_ref_c node, bool, u32) override {
            node.expand_section(0);
            gallery_.editor().add_template(node.class_id(), template_of(node));
            gallery_.editor().set_node(node, this);
            return true;
        }
        bool on_connection(plug_ref_c output, plug_ref_c input, bool connected, u32) override {
            gallery_.log(format(L"%s %s: %s", connected ? L"Linked" : L"Unlinked", input.label(),
                                output.owner().get_name().view()));
            gallery_.editor().refresh_values();
            gallery_.redraw_tree();
            return true;
        }
        bool on_attr_changed(node_ref_c, u32, u32) override {
            gallery_.redraw_tree();
            return true;
        }

    private:
        gallery_c& gallery_;
    };

    void log(std::wstring_view line) const {
        auto& output = get<output_c>(L"log");
        output.set_text(format(L"%s%s\n", output.text(), line));
    }

    void register_commands() override {
        add_cmd(L"undo", {}, [](const args_c&) { return false; });
        add_cmd(L"fit", [this](const args_c&) { canvas().zoom_to_fit(); });
        add_cmd(L"select_none", [this](const args_c&) {
            for (const node_ref_c node : dag::node_iterator_c(graph())) node.clear_flags(node_flag::selected);
            editor().set_node({}, nullptr);
            canvas().redraw();
        });
        add_cmd(
            L"lock",
            [this](const args_c&) {
                locked_ = !locked_;
                for_each_descendant(get(L"docks"), [this](wnd_c& control) { control.enable(!locked_); });
                redraw_tree();
            },
            {}, [this](const args_c&) { return locked_; });
    }

    void on_form_loaded() override {
        EXPECT_TRUE(get(L"docks").get_layout()->load_text(gallery_layout));
        for (const u32 id : node_classes) {
            explorer().add_creatable_class(id);
            explorer().add_existing_class(id);
        }
        for (const u32 id : {cid::mtl_bsdf, cid::map_checker, cid::map_noise, cid::map_cellular, cid::map_mix}) {
            explorer().add_filter_class(id);
        }
        editor().set_label_width(84);
        list_nodes();
        explorer().rebuild_filters();
        canvas().set_dag(&graph(), &listener_);
        fill_controls();
    }

    void fill_controls() const {
        for (const auto* const item : {L"Reinhard", L"Local contrast", L"Histogram"}) {
            get<combobox_c>(L"combo").add_item(item);
        }
        get<progress_c>(L"progress").set_value(50);

        auto& list = get<listbox_c>(L"list");
        list.add_column(L"Pass", 140);
        list.add_column(L"Size", 70, listbox::align::right);
        const auto folder = static_cast<i64>(get_stock_icon_into(list.images(), "LOAD"));
        listbox::row_c& lights = list.add_row(nullptr, folder, 0, 0, {L"Lights", L"96 MB"});
        list.add_row(&lights, listbox::no_icon, 0, 0, {L"direct", L"[G]48 MB"});
        list.add_row(&lights, listbox::no_icon, 0, 0, {L"indirect", L"[G]48 MB"});
        list.add_row(nullptr, folder, 0, 0, {L"Masks", L"[O]empty"});

        img_c icon;
        for (u64 data = 0; const char* const name : {"Sun", "Cloud", "Camera", "Cube", "Gears"}) {
            get_stock_icon(icon, name);
            get<thumblist_c>(L"thumbs").add_item(widen(name), &icon, data++);
        }
        get<bitmap_c>(L"bitmap").set_image(icon);
    }

    bool on_event(wnd_c& source, event code, const event_arg_t& argument) override {
        if (code == event::slider_moved) get<progress_c>(L"progress").set_value(static_cast<u32>(argument.value));
        return wnd_c::on_event(source, code, argument);
    }

    qsc::scene_c scene_;
    listener_c listener_{*this};
    bool locked_ = false;
};

/// The parameter says whether the palette is the light one.
class Gallery : public testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        xml_c config;
        ASSERT_TRUE(config.load_text(gallery_form));
        const xml::atom_c* const definition = config.root()->get_child(L"config")->get_child(L"window");
        ASSERT_TRUE(window.create_from_definition(config, definition, nullptr, nullptr, nullptr, nullptr, true));
        driver.activate(window.hwnd());
    }

    spot_t on_canvas(point_t graph_point) const {
        return {window.canvas(), window.canvas().view().to_client(graph_point)};
    }

    /// Drags the item with that data onto the canvas, and returns the node that ends up selected.
    node_ref_c drop(const thumblist_c& list, u64 data, point_t graph_point) {
        const auto* const item = std::ranges::find(list.items(), data, &thumblist_c::item_t::data);
        const std::vector<node_ref_c> before = selection();
        driver.drag({list, list.item_rect(item - list.items().begin()).center()}, on_canvas(graph_point));
        EXPECT_TRUE(driver.wait_for([&] { return selection() != before; })) << "waited for the selection to change";
        driver.settle();
        const point_t miss = selection().at(0).get_rect().center() - graph_point;
        EXPECT_LE(std::max(std::abs(miss.x), std::abs(miss.y)), 2) << "more than rounding";
        return selection().at(0);
    }

    void link(node_ref_c source, node_ref_c target, u32 input_id) {
        const auto inputs = canvas::connectors(target, side_t::inputs);
        const auto input = std::ranges::find(inputs, target.find_plug(input_id), &canvas::connector_t::plug);
        driver.drag(on_canvas(source.plug_rect(0, side_t::outputs).center()), on_canvas(input->area().center()));
        EXPECT_EQ(target.linked_node(input_id), source);
    }

    std::vector<node_ref_c> selection() { return canvas::nodes_with(&window.graph(), node_flag::selected); }

    void take_picture(const char* what) {
        save_screenshot(driver.capture_screen(window.get_rect_in_top()),
                        format("gallery_%s%s", GetParam() ? "light" : "dark", what));
    }

    ui_driver_c driver{GetParam() ? L"Ker3" : nullptr};
    gallery_c window;
};

TEST_P(Gallery, NodesAreDroppedLinkedMovedAndEdited) {
    // The scene starts with a pair of maps that is not on the canvas.
    dag_c& graph = window.graph();
    const node_ref_c mix = graph.create_node(cid::map_mix), noise = graph.create_node(cid::map_noise);
    mix.set_text(attr::map_alias, L"Patina");
    noise.set_text(attr::map_alias, L"Blotches");
    noise.set_int(attr::noise_a_color, 0x50601C);
    noise.set_int(attr::noise_b_color, 0xD0F090);
    for (const u32 id : {attr::map_tiling_u, attr::map_tiling_v}) noise.set_real(id, 6);
    graph.connect_attrs(noise, attr::map_out, mix, attr::mix_a_color_map);
    window.list_nodes();

    ASSERT_EQ(window.explorer().get_existing_node(1), mix);
    ASSERT_EQ(drop(*window.explorer().existing_list(), 1, {-100, -110}), mix);
    EXPECT_TRUE(noise.has_flags(node_flag::shown));
    EXPECT_LT(noise.get_rect().x1, mix.get_rect().x0);
    const thumblist_c& classes = *window.explorer().creatable_list();
    const node_ref_c material = drop(classes, cid::mtl_bsdf, {70, 10});
    const node_ref_c checker = drop(classes, cid::map_checker, {-240, 0});
    const node_ref_c ramp = drop(classes, cid::map_gradient, {-100, 70});
    EXPECT_EQ(window.explorer().existing_list()->items().count(), 5u);

    link(checker, mix, attr::mix_b_color_map);
    link(mix, material, attr::bsdf_ref0_color_map);
    link(ramp, material, attr::bsdf_bump_map);

    const node_ref_c nodes[] = {material, noise, checker, mix, ramp};
    const auto boxes = [&] {
        std::vector<rect_t> all;
        for (const node_ref_c node : nodes) all.push_back(node.get_rect());
        return all;
    };
    const point_t shifts[] = {{20, 0}, {-12, -44}, {-12, -28}, {12, -12}, {12, 8}};
    for (size_t i = 0; i < std::size(nodes); ++i) {
        std::vector<rect_t> expected = boxes();
        const spot_t grip = on_canvas(expected[i].origin() + point_t{40, 12});
        expected[i] = expected[i].moved(shifts[i]);
        driver.drag(grip, spot_t(grip.point + shifts[i]));
        EXPECT_EQ(boxes(), expected) << i;
        EXPECT_EQ(window.editor().node(), nodes[i]);
    }

    const std::pair<node_ref_c, const char*> aliases[] = {{checker, "Wear"}, {ramp, "Ridge"}, {material, "Brass"}};
    for (const auto& [node, alias] : aliases) {
        driver.click(on_canvas(node.get_rect().origin() + point_t{40, 12}));
        driver.click(*window.editor().find_control<editbox_c>(node == material ? attr::mtl_alias : attr::map_alias));
        driver.key('A', modifier::ctrl);
        driver.type(alias);
        driver.key(virtual_key::enter);
        EXPECT_EQ(narrow(node.get_name()), alias);
    }
    window.list_nodes();

    driver.click(window.get(L"check"));
    driver.click(window.get(L"latch"));
    driver.click({window.get(L"list"), {100, 48}});
    driver.drag(window.get(L"slider"), {window.get(L"slider"), {124, 7}});
    EXPECT_GT(window.get<progress_c>(L"progress").value(), 65u);
    driver.move(*window.editor().find_control<editbox_c>(attr::bsdf_roughness));
    EXPECT_TRUE(driver.wait_for([&] { return !window.get<textbox_c>(L"attributes_c::tooltip").text().empty(); }))
        << "waited for the tooltip text";
    take_picture("");

    std::set<u32> present;
    for_each_descendant(window, [&](wnd_c& control) { present.insert(control.class_id()); });
    EXPECT_THAT(present,
                testing::IsSupersetOf({cid::control_attributes, cid::control_bitmap,    cid::control_bucket,
                                       cid::control_button,     cid::control_canvas,    cid::control_combobox,
                                       cid::control_corpbutton, cid::control_editbox,   cid::control_explorer,
                                       cid::control_listbox,    cid::control_menu,      cid::control_output,
                                       cid::control_plug,       cid::control_progress,  cid::control_slider,
                                       cid::control_spinner,    cid::control_static,    cid::control_tab,
                                       cid::control_textbox,    cid::control_thumblist, cid::control_toolbar}));

    // Zoomed out, on other tabs, with a link in the making and then with a menu open.
    driver.click({window.get(L"tab"), {window.get(L"tab").get_client_rect().width() / 2, 10}});
    driver.click(on_canvas(mix.get_rect().origin() + point_t{40, 12}));
    driver.wheel(window.canvas(), -2);
    driver.press(on_canvas(mix.plug_rect(0, side_t::outputs).center()));
    driver.glide(on_canvas({0, 220}));
    take_picture("_zoomed");
    driver.release();

    const wnd_c& toolbar = window.get(L"toolbar");
    driver.click(toolbar.child_at(2));
    EXPECT_EQ(window.canvas().view().zoom, 8);
    driver.click(toolbar.child_at(3));
    EXPECT_FALSE(window.explorer().existing_list()->enabled());
    driver.click({window.get(L"menu"), {20, 12}});
    take_picture("_disabled");
}

INSTANTIATE_TEST_SUITE_P(, Gallery, testing::Bool(), [](const auto& test) { return test.param ? "Light" : "Dark"; });

}  // namespace
}  // namespace quillmark::qmkit::sys::ui::control

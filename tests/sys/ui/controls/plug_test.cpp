#include "sys/ui/controls/plug.h"

#include "sys/ui/controls/bucket.h"
#include "sys/ui/controls/explorer.h"
#include "sys/ui/controls/thumblist.h"
#include "tests/sys/ui/controls/editor_fixture.h"

namespace quillmark::qmkit::sys::ui::control {
namespace {

using namespace test;
using k = kinds_c;
using heard = recorder_c;

class PlugControl : public editor_fixture_c {
protected:
    node_ref_c link_new(u32 class_id, u32 input_id) {
        const node_ref_c source = scene.graph().create_node(class_id);
        EXPECT_EQ(source.connect(attr::map_out, node.find_plug(input_id)), dag::status_t::ok);
        return source;
    }

    wnd_c& open_picker(u32 id) {
        driver.click(get<plug_c>(id));
        return *reinterpret_cast<wnd_c*>(GetWindowLongPtrW(wait_for_dialog(L"QMKIT Node Picker"), GWLP_USERDATA));
    }

    /// Double-clicks the item with that data.
    void activate(const wnd_c& picker, std::wstring_view list_name, u64 data) {
        const auto& list = *picker.find_child<thumblist_c>(list_name);
        const auto* const item = std::ranges::find(list.items(), data, &thumblist_c::item_t::data);
        ASSERT_NE(item, list.items().end());
        driver.double_click({list, list.item_rect(item - list.items().begin()).origin() + point_t{30, 30}});
        wait_for_no_dialog();
    }

    void pick_existing(u32 id, node_ref_c wanted) {
        const wnd_c& picker = open_picker(id);
        const auto& explorer = *picker.find_child<explorer_c>(L"nodal_c::explorer");
        size_t index = 0;
        while (explorer.get_existing_node(index) && explorer.get_existing_node(index) != wanted) ++index;
        activate(picker, L"explorer_c::thumblist01", index);
    }

    void drag(u32 from, u32 to) { driver.drag(get<plug_c>(from), get<plug_c>(to)); }
};

TEST_F(PlugControl, ThePickerLinksANewNodeOrAnExistingOneOrNothing) {
    dag::ae_template_c layout = every_input(node);
    layout.add_rule(k::tint, {{k::map_a, 0}});
    node.set_rect({500, 100, 601, 201});
    open(layout);

    activate(open_picker(k::map_a), L"explorer_c::thumblist00", cid::map_checker);
    const node_ref_c map = node.linked_node(k::map_a);
    ASSERT_EQ(map.class_id(), cid::map_checker);
    EXPECT_EQ(map.get_rect().origin(), (point_t{310, 150}));
    EXPECT_THAT(listener.take(), ElementsAre(heard::created(map), heard::selected(map), heard::linked(map, k::map_a)));
    EXPECT_FALSE(get<bucket_c>(k::tint).enabled());

    const wnd_c& picker = open_picker(k::map_b);
    driver.click({*picker.find_child(L"explorer_c::thumblist01"), {40, 60}});
    save_screenshot(driver.capture(picker), "node_picker");
    driver.click(*picker.find_child(L"cancel"));
    wait_for_no_dialog();
    EXPECT_FALSE(node.linked_node(k::map_b));

    map.move_to({7, 7});
    pick_existing(k::map_b, map);
    EXPECT_EQ(node.linked_node(k::map_b), map);
    EXPECT_EQ(map.get_rect().origin(), (point_t{7, 7}));
    EXPECT_THAT(listener.take(), ElementsAre(heard::selected(map), heard::linked(map, k::map_b)));

    driver.click(get<plug_c>(k::map_a));
    EXPECT_THAT(listener.take(), ElementsAre(heard::selected(map)));
}

TEST_F(PlugControl, ALinkThatWouldCloseACycleIsRefusedInSilence) {
    const node_ref_c outer = scene.graph().create_node(cid::map_mix);
    const node_ref_c last = scene.graph().create_node(cid::map_mix);
    node = outer;
    node = link_new(cid::map_mix, attr::mix_a_color_map);
    const node_ref_c source = link_new(cid::map_checker, attr::mix_a_color_map);
    open(every_input(node), L"header", {320, 560});
    save_screenshot(driver.capture(window), "attributes_mix");

    pick_existing(attr::mix_b_color_map, node);
    EXPECT_FALSE(node.linked_node(attr::mix_b_color_map));

    // From a second editor, a plug that the edited node itself feeds.
    ASSERT_EQ(outer.connect(attr::map_out, last.find_plug(attr::mix_a_color_map)), dag::status_t::ok);
    auto& other = window.make_child<plug_c>();
    other.create_child(window);
    other.set_plug(last.find_plug(attr::mix_a_color_map));
    driver.place(*editor, {0, 20, 320, 560});
    driver.place(other, {0, 0, 16, 16});
    driver.drag(other, get<plug_c>(attr::mix_a_color_map));
    EXPECT_EQ(node.linked_node(attr::mix_a_color_map), source);
    EXPECT_THAT(listener.take(), IsEmpty());

    // The same gesture links a source that closes no cycle.
    other.set_plug(node.find_plug(attr::mix_a_color_map));
    driver.drag(other, get<plug_c>(attr::mix_b_color_map));
    EXPECT_TRUE(driver.wait_for([&] { return node.linked_node(attr::mix_b_color_map) == source; }));
}

TEST_F(PlugControl, ADropCopiesOrRemovesALinkWhileTheListenerRebuildsTheEditor) {
    const node_ref_c map = link_new(cid::map_checker, k::map_a);
    link_new(cid::map_noise, k::map_b);
    open(every_input(node));
    listener.react = [this] { editor->set_node(node, &listener); };

    drag(k::map_a, k::material);  // Which takes no map.
    drag(k::map_a, k::map_b);
    ASSERT_TRUE(driver.wait_for([&] { return node.linked_node(k::map_b) == map; }));
    EXPECT_THAT(listener.take(), ElementsAre(heard::selected(map), heard::linked(map, k::map_b)));

    drag(k::material, k::map_a);
    ASSERT_TRUE(driver.wait_for([&] { return !node.linked_node(k::map_a); }));
    drag(k::material, k::map_a);
    EXPECT_THAT(listener.take(), ElementsAre(heard::linked(map, k::map_a, false)));
    EXPECT_TRUE(IsWindowEnabled(window.hwnd())) << "a drag opens no picker";
}

TEST_F(PlugControl, ShowsTheSwatchOfItsSourceAndFadesIt) {
    const node_ref_c map = link_new(cid::map_checker, k::map_a);
    for (const u32 id : {attr::checker_a_color, attr::checker_b_color}) map.set_vec3(id, {1, 0, 0});
    open(every_input(node));
    const rgb8_c background = driver.pixel(get<plug_c>(k::map_b), {0, 0});
    auto& plug = get<plug_c>(k::map_a);
    EXPECT_EQ(driver.pixel(plug, {15, 15}), rgb8_c::red);
    plug.enable(false);
    EXPECT_EQ(driver.pixel(plug, {15, 15}), average(background, average(background, rgb8_c::red)));
}

}  // namespace
}  // namespace quillmark::qmkit::sys::ui::control

#include "sys/dag/tooltips.h"
#include "sys/io/path.h"
#include "sys/ui/controls/bitmap.h"
#include "sys/ui/controls/bucket.h"
#include "sys/ui/controls/button.h"
#include "sys/ui/controls/combobox.h"
#include "sys/ui/controls/spinner.h"
#include "sys/ui/controls/static.h"
#include "sys/ui/controls/textbox.h"
#include "sys/ui/controls/toolbar.h"
#include "tests/support/temp_dir.h"
#include "tests/sys/ui/controls/editor_fixture.h"

namespace quillmark::qmkit::sys::ui::control {
namespace {

using namespace test;
using k = kinds_c;

class AttributeEditor : public editor_fixture_c {
protected:
    wnd_c& container() const { return *editor->find_child(L"attributes_c::container"); }

    /// Where each of the container's children lies.
    std::vector<rect_t> rects() const {
        std::vector<rect_t> all;
        for (const weak<wnd_c>& child : container().children()) all.push_back(child->get_rect());
        return all;
    }

    void enter(u32 id, std::string_view text) {
        container().set_focus();
        driver.click(get<editbox_c>(id));
        driver.type(text);
        driver.key(VK_RETURN);
    }

    void answer_file_dialog(const wnd_c& button, std::wstring_view path, bool overwrite = false) {
        driver.click(button);
        const HWND dialog = wait_for_dialog();
        SetWindowTextW(GetFocus(), path_c(path).c_str());
        PostMessageW(dialog, WM_COMMAND, IDOK, 0);
        if (overwrite) {
            ASSERT_TRUE(driver.wait_for([&] { return GetWindow(GetActiveWindow(), GW_OWNER) == dialog; }))
                << "waited for a popup owned by the dialog";
            PostMessageW(GetActiveWindow(), WM_COMMAND, IDYES, 0);
        }
        ASSERT_TRUE(driver.wait_for([&] { return !IsWindow(dialog); })) << "waited for the dialog to close";
    }

    void dismiss(std::wstring_view title) {
        PostMessageW(wait_for_dialog(title), WM_CLOSE, 0, 0);
        wait_for_no_dialog();
    }

    static auto changes(auto... ids) { return ElementsAre(recorder_c::changed(ids)...); }
};

TEST_F(AttributeEditor, EachKindOfEditReachesTheNodeAndTheListener) {
    open(every_input(node));
    EXPECT_EQ(get<combobox_c>(k::choice).selection(), 1u);
    EXPECT_THAT(listener.take(), IsEmpty());

    driver.click(get<button_c>(k::on));
    EXPECT_FALSE(node.get_bool(k::on));

    for (int i = 0; i < 2; ++i) driver.click({get<spinner_c>(k::count), {6, 2}});  // The second is beyond the range.
    EXPECT_EQ(node.get_int(k::count), 100);
    EXPECT_EQ(get<editbox_c>(k::count).text(), L"100");

    driver.click(get<combobox_c>(k::choice));
    driver.click({*get<combobox_c>(k::choice).popup(), {20, 45}});
    EXPECT_EQ(node.get_int(k::choice), 2);
    driver.activate(window.hwnd());

    enter(k::gamma, "25");
    EXPECT_EQ(node.get_real(k::gamma), 10);
    EXPECT_EQ(get<editbox_c>(k::gamma).text(), L"10.000");
    enter(k::offset, "1,2,-3");
    EXPECT_EQ(node.get_vec3(k::offset), (vec3_t{1, 2, -3}));
    enter(k::name, "oak");
    enter(k::name, "oak");
    EXPECT_EQ(node.get_text(k::name), L"oak");

    for (int i = 0; i < 2; ++i) driver.click(get<button_c>(k::reset));
    EXPECT_THAT(listener.take(), changes(k::on, k::count, k::choice, k::gamma, k::offset, k::name, k::reset, k::reset));
    EXPECT_THAT(window.events, IsEmpty());
}

TEST_F(AttributeEditor, TabbingThroughKeepsALongPathAndASmallDigit) {
    const std::wstring path = L"C:\\" + std::wstring(197, L'p');
    node.set_text(k::file, path);
    node.set_real(k::gamma, 0.12345f);
    // Tab moves the focus only in a modal dialog.
    driver.start([this] { window.create_modal(nullptr, nullptr, nullptr, L"Test", {320, 420}, frame::fixed); });
    open(every_input(node));

    driver.click(get<editbox_c>(k::count));
    for (const u32 next : {k::gamma, u32{k::offset}, u32{k::name}, u32{k::file}, u32{k::folder}}) {
        driver.key(VK_TAB);
        ASSERT_TRUE(get<editbox_c>(next).has_focus()) << next;
    }
    EXPECT_EQ(node.get_text(k::file).view(), path);
    EXPECT_EQ(node.get_real(k::gamma), 0.12345f);
    EXPECT_THAT(listener.take(), IsEmpty());

    driver.key(VK_TAB, modifier::shift);
    driver.key(VK_END);
    driver.type("q");
    driver.key(VK_TAB);
    EXPECT_EQ(node.get_text(k::file).view(), path + L"q");
    window.close(close_mode::cancel);
    driver.settle();
}

TEST_F(AttributeEditor, RulesEnableEveryControlOfTheirTarget) {
    dag::ae_template_c layout = every_input(node);
    layout.add_rule(k::count, {{k::on, 1}, {k::choice, 1}, {0x777, 5}});  // The node lacks the last.
    layout.add_rule(k::tint, {{k::map_a, 1}});
    open(layout);
    const auto count_is = [this](bool enabled) {
        return get<static_c>(k::count).enabled() == enabled && get<editbox_c>(k::count).enabled() == enabled &&
               get<spinner_c>(k::count).enabled() == enabled;
    };
    EXPECT_TRUE(count_is(true));
    EXPECT_FALSE(get<bucket_c>(k::tint).enabled());

    driver.click(get<button_c>(k::on));
    EXPECT_TRUE(count_is(false));
    driver.click(get<button_c>(k::on));
    EXPECT_TRUE(count_is(true));
    get<combobox_c>(k::choice).set_selection(0);
    EXPECT_TRUE(count_is(false));
}

TEST_F(AttributeEditor, RefreshingShowsTheNodeAndIsNoEdit) {
    open(every_input(node));
    node.set_int(k::choice, 2);
    node.set_bool(k::on, false);
    node.set_text(k::file, L"1");
    editor->refresh_values();
    EXPECT_EQ(get<combobox_c>(k::choice).selection(), 2u);
    EXPECT_FALSE(get<button_c>(k::on).state());
    EXPECT_EQ(get<editbox_c>(k::file).text(), L"1");
    EXPECT_FALSE(get<button_c>(k::file).state());
    EXPECT_THAT(listener.take(), IsEmpty());
}

TEST_F(AttributeEditor, AllOfTheScenesGlobalsAreLaidOut) {
    node = scene.find_globals_node();
    open(every_input(node), L"scrollable");
    EXPECT_THAT(rects(), testing::Each(testing::Property(&rect_t::empty, false)));
    EXPECT_GT(rects().size(), dag::count_plugs(node, dag::plug_filter::inputs));
    EXPECT_THAT(listener.take(), IsEmpty());
}

TEST_F(AttributeEditor, AListenerMayRebuildOrReleaseIt) {
    dag::ae_template_c layout = every_input(node);
    layout.add_rule(k::name, {{k::on, 1}});
    open(layout);
    listener.react = [this] { editor->set_node(node, &listener); };
    driver.click({get<spinner_c>(k::gamma), {6, 2}});
    get<combobox_c>(k::choice).set_selection(0);
    enter(k::name, "a");
    EXPECT_THAT(listener.take(), changes(k::gamma, k::choice, k::name));

    listener.react = [this] { editor->destroy_self(); };
    driver.click(get<button_c>(k::on));
    EXPECT_FALSE(editor);
}

TEST_F(AttributeEditor, RowValuesArrangeTheRows) {
    const struct {
        i32 value;
        std::vector<u32> ids;
        std::vector<std::pair<i32, i32>> columns;  // The left edge and the width of each control.
    } cases[] = {
        {0, {k::count}, {{0, 70}, {79, 49}, {128, 12}, {146, 32}}},
        {1, {k::gamma}, {{0, 70}, {101, 49}, {150, 12}}},
        {17, {k::count, k::gamma}, {{0, 70}, {79, 39}, {118, 12}, {139, 39}, {178, 12}}},
        {0, {k::on}, {{76, 128}}},
        {6, {k::on}, {{20, 78}}},
        {7, {k::on, k::on}, {{76, 90}, {172, 90}}},
        {9, {k::on, k::tint, k::map_a}, {{0, 70}, {76, 16}, {108, 40}, {168, 16}}},
        {18, {k::map_a, k::on}, {{0, 70}, {76, 16}, {98, 16}}},
        {0, {k::choice}, {{0, 70}, {76, 156}}},
        {0, {k::file}, {{0, 70}, {79, 101}, {186, 24}}},
        {0, {0x777, k::name}, {{9, 128}}},
        {0, {0}, {{12, 296}}},
    };
    dag::ae_template_c layout;
    std::vector<std::pair<i32, i32>> expected, found;
    layout.begin_rollup(L"Rows");
    for (const auto& [value, ids, columns] : cases) {
        layout.begin_row(L"", value);
        for (const u32 id : ids) layout.add_attr(id);
        layout.end_row();
        expected.insert(expected.end(), columns.begin(), columns.end());
    }
    layout.end_rollup();
    open(layout, L"NoRollups");

    for (const rect_t& rect : rects()) found.emplace_back(rect.x0, rect.width());
    EXPECT_EQ(found, expected);
    // A framed row has a pixel above and below it, and every row two more above.
    EXPECT_EQ(get<editbox_c>(k::count).get_rect().y0, 3);
    EXPECT_EQ(get<editbox_c>(k::gamma).get_rect().y0, 23);
    EXPECT_EQ(get<combobox_c>(k::choice).get_rect().height(), 20);
}

TEST_F(AttributeEditor, AClickOnATitleFoldsItsSectionInTheNode) {
    dag::ae_template_c layout;
    for (const u32 id : {k::on, k::reset}) {
        layout.begin_rollup(L"Section");
        layout.add_attr(id);
        layout.end_rollup();
    }
    node.expand_section(0);
    node.collapse_section(1);
    open(layout, L"collapsable");
    EXPECT_THAT(rects(), ElementsAre(rect_t{0, 0, 320, 20}, rect_t{76, 28, 204, 44}, rect_t{0, 52, 320, 72}));

    driver.click(container().child_at(2));
    driver.click(container().child_at(0));
    EXPECT_THAT(rects(), ElementsAre(rect_t{0, 0, 320, 20}, rect_t{0, 20, 320, 40}, rect_t{76, 48, 204, 64}));
    EXPECT_FALSE(node.is_section_expanded(0));
    EXPECT_TRUE(node.is_section_expanded(1));
    driver.click(get<button_c>(k::reset));
    EXPECT_THAT(listener.take(), changes(k::reset));
}

TEST_F(AttributeEditor, OnlyANodeWithACompleteTemplateIsShown) {
    open(every_input(node), L"header footer");
    const node_ref_c sky = scene.graph().create_node(cid::sky);
    editor->add_template(cid::sky, {});
    editor->add_template(cid::sky, every_input(sky));  // The first stays.

    const wnd_c& save = *editor->find_child(L"attributes_c::button01");
    for (const object_c object : {object_c(sky), object_c(scene.find_globals_node()), object_c(&window), object_c()}) {
        editor->set_node(node, &listener);
        EXPECT_TRUE(save.enabled());
        editor->set_node(object, &listener);
        EXPECT_EQ(container().child_count(), 0u);
        EXPECT_FALSE(save.enabled());
        EXPECT_TRUE(editor->find_child<bitmap_c>(L"attributes_c::swatch")->image().empty());
    }
}

TEST_F(AttributeEditor, TheHeaderFollowsLinksAndKeepsTheSwatchCurrent) {
    const node_ref_c map = scene.graph().create_node(cid::map_checker);
    ASSERT_EQ(map.connect(attr::map_out, node.find_plug(k::map_b)), dag::status_t::ok);
    dag::ae_template_c layout = every_input(node);
    for (const auto name : {L"unknown", L"pimpl_attributes_c::focus_node"}) layout.add_command(name);
    open(layout, L"header", {320, 560});
    editor->add_template(cid::map_checker, every_input(map));

    const auto buttons_of = [this](std::wstring_view toolbar) {
        std::vector<const wnd_c*> buttons;
        for (const weak<wnd_c>& child : editor->find_child(toolbar)->children()) {
            if (child->is_a(cid::control_button)) buttons.push_back(child.get());
        }
        return buttons;
    };
    const auto buttons = buttons_of(L"attributes_c::toolbar00");
    ASSERT_EQ(buttons.size(), 3u);
    EXPECT_EQ(buttons_of(L"attributes_c::toolbar01").size(), 1u);
    EXPECT_FALSE(editor->is_cmd_enabled(L"pimpl_attributes_c::follow_first_O"));

    driver.click(*buttons[1]);
    EXPECT_EQ(editor->node(), map);
    EXPECT_THAT(buttons_of(L"attributes_c::toolbar01"), IsEmpty());
    const img_c& swatch = editor->find_child<bitmap_c>(L"attributes_c::swatch")->image();
    EXPECT_EQ(count_pixels(swatch, swatch.bounds(), rgb8_c::red), 0);
    get<bucket_c>(attr::checker_a_color).raise_event(event::color_changed, {.color = {1, 0, 0}});
    EXPECT_GT(count_pixels(swatch, swatch.bounds(), rgb8_c::red), 1000);

    driver.click(*buttons[0]);
    driver.click(*buttons[2]);
    EXPECT_EQ(editor->node(), node);
    EXPECT_THAT(listener.take(), ElementsAre(recorder_c::selected(map), recorder_c::changed(attr::checker_a_color),
                                             recorder_c::selected(map, true), recorder_c::selected(node)));
}

TEST_F(AttributeEditor, TheHelpBoxDescribesWhatIsSeenUnderThePointer) {
    open(every_input(node), L"tooltip scrollable", {320, 190});
    const auto& help = *editor->find_child<textbox_c>(L"attributes_c::tooltip");
    const auto shows = [&](std::wstring_view text) { return driver.wait_for([&] { return help.text() == text; }); };
    driver.move(get<static_c>(k::gamma));
    EXPECT_TRUE(shows(dag::attr_tooltip(k::gamma, false)));
    driver.move(container().child_at(0));
    EXPECT_TRUE(shows(L""));

    // Now the row lies behind the help box.
    driver.place(*editor, {0, 0, 320, 140});
    driver.move(get<static_c>(k::gamma));
    editor->on_timer(0);
    EXPECT_EQ(help.text(), L"");
}

TEST_F(AttributeEditor, PathsAreChosenInDialogs) {
    const temp_dir_c dir;
    const path_c lamp(dir.write(L"lamp.ies", "IESNA"));
    open(every_input(node));
    answer_file_dialog(get<button_c>(k::file), lamp);
    wait_for_no_dialog();
    EXPECT_EQ(node.get_text(k::file), lamp.c_str());
    EXPECT_EQ(get<editbox_c>(k::file).text(), lamp.c_str());

    driver.click(get<button_c>(k::folder));
    dismiss({});
    EXPECT_THAT(listener.take(), changes(k::file));
}

TEST_F(AttributeEditor, LoadingIsAnEditAndFailuresAreReported) {
    const temp_dir_c dir;
    dag::ae_template_c layout = every_input(node);
    layout.add_rule(k::count, {{k::on, 1}});
    open(layout, L"footer");
    const wnd_c& load = *editor->find_child(L"attributes_c::button00");
    const wnd_c& save = *editor->find_child(L"attributes_c::button01");

    answer_file_dialog(save, dir / L"saved.xml");
    wait_for_no_dialog();
    driver.click(get<button_c>(k::on));
    enter(k::gamma, "1.0001");
    listener.take();

    answer_file_dialog(load, dir.write(L"damaged.xml", "<node"));
    dismiss(L"Load attributes");
    EXPECT_FALSE(node.get_bool(k::on));

    answer_file_dialog(load, dir / L"saved.xml");
    wait_for_no_dialog();
    EXPECT_THAT(listener.take(), changes(k::on, k::gamma));
    EXPECT_TRUE(get<button_c>(k::on).state());
    EXPECT_TRUE(get<editbox_c>(k::count).enabled());

    const HANDLE lock = CreateFileW((dir / L"saved.xml").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    answer_file_dialog(save, dir / L"saved.xml", true);
    dismiss(L"Save attributes");
    CloseHandle(lock);
}

class LightAttributeEditor : public editor_fixture_c {
protected:
    LightAttributeEditor() : editor_fixture_c(L"Ker3") {}
};

TEST_F(LightAttributeEditor, AnElasticEditorFillsItsWidthAndScrolls) {
    node.expand_section(0);
    open(every_input(node), L"header tooltip footer elastic scrollable collapsable", {320, 480});
    const i32 right = editor->find_child(L"attributes_c::container")->get_rect().width();
    EXPECT_EQ(get<combobox_c>(k::choice).get_rect().x1, right);
    EXPECT_EQ(get<spinner_c>(k::gamma).get_rect().x1, right);
    save_screenshot(driver.capture(window), "attributes_light");

    wnd_c& action = get<button_c>(k::reset);
    action.set_focus();
    driver.wheel(*editor, -10);
    driver.click(action);
    EXPECT_THAT(listener.take(), ElementsAre(recorder_c::changed(k::reset)));
}

}  // namespace
}  // namespace quillmark::qmkit::sys::ui::control

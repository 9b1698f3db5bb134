#include "sys/img/theme.h"
#include "sys/ui/controls/bitmap.h"
#include "sys/ui/controls/button.h"
#include "sys/ui/controls/menu.h"
#include "sys/ui/controls/static.h"
#include "sys/ui/controls/tab.h"
#include "sys/ui/forms/color_file.h"
#include "sys/ui/pimpl_wnd.h"
#include "tests/support/temp_dir.h"
#include "tests/sys/ui/forms/form_window.h"

namespace quillmark::qmkit::sys::ui {
namespace {

using namespace test;
using namespace control;

/// Knows the symbols "on" and "off".
class form_window_c : public wnd_c {
public:
    symbol_state is_defined(std::wstring_view symbol) const override {
        return symbol == L"on"    ? symbol_state::defined
               : symbol == L"off" ? symbol_state::undefined
                                  : symbol_state::unknown;
    }
};

class LayoutLanguage : public testing::Test {
protected:
    /// In the window's coordinates.
    rect_t place_of(const wchar_t* name) const {
        const wnd_c* const child = window.find_child(name);
        return child ? child->get_rect_in_top().moved(-window.get_rect().origin()) : rect_t{};
    }

    ui_driver_c driver;
    form_window_c window;
};

TEST_F(LayoutLanguage, SizesMarginsGroupsAndNestedFormsPlaceTheControls) {
    open_form(driver, window, {300, 200}, R"(
        <form hash="f" padx="10" pady="5">
          <static hash="fixed" size="20"/>
          <sep size="7" pady="50"/>
          <group layout="hlist" size="30">
            <static hash="left" size="80"/>
            <sep size="fit"/>
            <static hash="limited" size="fit" maxw="25" pady="4">Far wider than its limit</static>
            <static hash="raised" size="fit" minw="40"/>
          </group>
          <unknown size="50"/>
          <form hash="nested" layout="hlist" padx="6" style="border">
            <static hash="half"/>
            <sep size="0"/>
          </form>
        </form>)");
    EXPECT_EQ(place_of(L"fixed"), (rect_t{10, 5, 290, 25}));
    EXPECT_EQ(place_of(L"left"), (rect_t{10, 32, 90, 62}));
    EXPECT_EQ(place_of(L"limited"), (rect_t{225, 36, 250, 58}));
    EXPECT_EQ(place_of(L"raised"), (rect_t{250, 32, 290, 62}));
    EXPECT_EQ(place_of(L"nested"), (rect_t{16, 62, 284, 195}));
    EXPECT_EQ(place_of(L"half"), (rect_t{23, 63, 150, 194})) << "a nested form's padding also counts inside it";
}

TEST_F(LayoutLanguage, TheFirstSymbolThatAWindowKnowsDecidesACondition) {
    const std::pair<std::string, bool> cases[] = {
        {R"(ifdef="on")", true},      {R"(ifdef="off")", false},
        {R"(ifdef="what")", false},   {R"(ifdef="")", false},
        {R"(ifdef="off on")", false}, {R"(ifdef="what  on off")", true},
        {R"(ifndef="on")", false},    {R"(ifndef="off on")", true},
        {R"(ifndef="what")", true},   {R"(ifdef="on" ifndef="on")", false},
    };
    std::string form = R"(<form hash="f"><form>)";
    for (size_t i = 0; i < std::size(cases); ++i) {
        form += "<static hash=\"" + std::to_string(i) + "\" " + cases[i].first + "/>";
    }
    open_form(driver, window, {100, 100}, form + "</form></form>");
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(window.find_child(std::to_wstring(i)) != nullptr, cases[i].second) << cases[i].first;
    }
}

TEST_F(LayoutLanguage, AttributesAndTextsReachTheControls) {
    open_form(driver, window, {200, 200}, R"(
        <form hash="f" padx="8">
          <button hash="box" style="CheckBox sunken bogus Border">Tick &amp; go</button>
          <button hash="titled" title="Title"/>
          <static hash="label" style="center small">Text</static>
          <bitmap hash="red" bgcolor="spartan"/>
          <bitmap hash="plain" bgcolor="mauve"/>
          <border a="box" b="label"/>
          <border a="missing" b="label"/>
        </form>)");
    const auto* const box = window.find_child<button_c>(L"box");
    EXPECT_EQ(box->style(), 0x8u);
    EXPECT_EQ(box->frame_word(), 0x10003u);
    EXPECT_STREQ(box->get_caption().c_str(), L"Tick & go");
    EXPECT_STREQ(window.find_child(L"titled")->get_caption().c_str(), L"Title");

    const auto* const label = window.find_child<static_c>(L"label");
    EXPECT_EQ(label->style(), 0xC0u);
    EXPECT_STREQ(label->get_label().c_str(), L"Text");

    EXPECT_EQ(driver.pixel(*window.find_child(L"red"), {5, 5}), (rgb8_c{181, 32, 2}));
    EXPECT_EQ(driver.pixel(*window.find_child(L"plain"), {5, 5}), (rgb8_c{52, 52, 52}));

    const auto& borders = box->parent()->pimpl().borders;
    ASSERT_EQ(borders.count(), 1u);
    EXPECT_EQ(borders[0].first.get(), box);
    EXPECT_EQ(borders[0].last.get(), label);
}

TEST_F(LayoutLanguage, FactoriesFurtherUpMakeCustomControls) {
    window.add_custom(L"refusing", [](const custom_request_t&) { return nullptr; });
    window.add_custom(L"gauge", [](const custom_request_t& request) {
        auto& gauge =
            request.parent.adopt_child(make_owned<control_c>(), request.hash, &request.layout, request.sizing);
        gauge.create(request.parent, request.title, request.element.get_attr_int(L"mode"), frame::child, {});
        return &gauge;
    });
    open_form(driver, window, {100, 100}, R"(
        <form hash="f">
          <custom class="unknown" size="9"/>
          <form class="refusing" size="9"><static hash="orphan"/></form>
          <custom class="gauge" hash="bare" size="30" mode="3"/>
          <custom class="gauge" hash="filled"><static hash="inside"/></custom>
          <form class="gauge" hash="empty"/>
        </form>)");
    EXPECT_EQ(place_of(L"bare"), (rect_t{0, 0, 100, 30}));
    EXPECT_EQ(window.find_child<control_c>(L"bare")->style(), 3u);
    EXPECT_FALSE(window.find_child(L"bare")->get_layout()) << "it has to go on painting itself";
    EXPECT_TRUE(window.find_child(L"filled")->find_child(L"inside"));
    EXPECT_TRUE(window.find_child(L"empty")->get_layout());
    EXPECT_FALSE(window.find_child(L"orphan"));
}

TEST_F(LayoutLanguage, EachElementBuildsItsClass) {
    const std::pair<std::string, u32> elements[] = {
        {"attributes", cid::control_attributes}, {"bitmap", cid::control_bitmap},
        {"button", cid::control_button},         {"canvas", cid::control_canvas},
        {"combobox", cid::control_combobox},     {"editbox", cid::control_editbox},
        {"explorer", cid::control_explorer},     {"form", cid::control},
        {"listbox", cid::control_listbox},       {"menu", cid::control_menu},
        {"output", cid::control_output},         {"progress", cid::control_progress},
        {"slider", cid::control_slider},         {"spinner", cid::control_spinner},
        {"static", cid::control_static},         {"tab", cid::control_tab},
        {"textbox", cid::control_textbox},       {"thumblist", cid::control_thumblist},
        {"toolbar", cid::control_toolbar},
    };
    std::string form = R"(<form hash="f">)";
    for (const auto& [name, id] : elements) form += "<" + name + " hash=\"" + name + "\" size=\"20\"/>";
    open_form(driver, window, {200, 500}, form + "</form>");

    i32 y = 0;
    for (const auto& [name, id] : elements) {
        const wnd_c* const control = window.find_child(widen(name));
        ASSERT_TRUE(control) << name;
        EXPECT_EQ(control->class_id(), id) << name;
        EXPECT_EQ(control->get_rect(), (rect_t{0, y, 200, y + 20})) << name;
        y += 20;
    }
}

TEST_F(LayoutLanguage, ToolbarsAndMenusShowTheCommandItemsThatTheyName) {
    const std::string entries = R"(
        <cmdui>cut</cmdui><cmdui>unknown</cmdui><tool>cut</tool><cmdui ifdef="off">cut</cmdui>
        <line/><cmdui>copy</cmdui>)";
    open_form(driver, window, {300, 200},
              R"(<form hash="f"><menu hash="bar" size="24"><menu label="Edit">)" + entries +
                  R"(</menu></menu><toolbar hash="tools" size="fit" dw="50">)" + entries + "</toolbar></form>",
              R"(<cmduis><cmdui hash="cut"/><cmdui hash="copy"/></cmduis>)");
    std::string ran;
    window.add_cmd(L"cut", [&](const args_c&) { ran += "cut "; });
    window.add_cmd(L"copy", [&](const args_c&) { ran += "copy "; });

    const wnd_c& toolbar = *window.find_child(L"tools");
    for (const weak<wnd_c>& child : toolbar.children()) {
        if (!child->is_a(cid::control_button)) continue;
        EXPECT_EQ(child->get_rect().size(), (point_t{50, 36}));
        driver.click(*child);
    }
    EXPECT_EQ(ran, "cut copy ");

    const menu_c& bar = *window.find_child<menu_c>(L"bar");
    driver.click({bar, bar.entry_rects().at(0).origin() + point_t{5, 5}});
    ASSERT_TRUE(bar.open_popup());
    const std::vector<rect_t> rows = bar.open_popup()->entry_rects();
    ASSERT_EQ(rows.size(), 3u);
    driver.click({*bar.open_popup(), rows[2].origin() + point_t{5, 5}});
    EXPECT_EQ(ran, "cut copy copy ");
}

TEST_F(LayoutLanguage, ATabOpensOnItsLastSelectedPageOrElseTheFirst) {
    open_form(driver, window, {300, 200}, R"(
        <form hash="f">
          <tab hash="plain"><page/><page/></tab>
          <tab hash="chosen">
            <page selected="1"/>
            <page ifdef="off"/>
            <static hash="stray"/>
            <page selected="1" layout="docks"><static hash="content"/></page>
            <page selected="0"/>
          </tab>
        </form>)");
    EXPECT_EQ(window.find_child<tab_c>(L"plain")->active_page(), 0);
    const tab_c& tab = *window.find_child<tab_c>(L"chosen");
    ASSERT_EQ(tab.child_count(), 3u);
    EXPECT_EQ(tab.active_page(), 1);
    EXPECT_EQ(window.find_child(L"content")->parent(), &tab.child_at(1));
    EXPECT_TRUE(tab.child_at(1).get_layout()->is_a(cid::layout_docks));
}

TEST(ColorFile, GivesTheNumbersThatItHoldsOrNothing) {
    const temp_dir_c dir;
    const std::pair<const char*, std::optional<vec3_t>> cases[] = {
        {"<color>1,0.5, 0.25</color>", vec3_t{1, 0.5f, 0.25f}},
        {"<color>2,3</color>", vec3_t{2, 3, 0}},
        {"<color>2,x,3</color>", vec3_t{2, 0, 0}},
        {"<paint><color>1,1,1</color></paint>", std::nullopt},
        {"<color>1,1,1", std::nullopt},
    };
    for (const auto& [text, color] : cases) EXPECT_EQ(read_color_file(dir.write(L"color.xml", text)), color) << text;
    EXPECT_FALSE(read_color_file(dir / L"missing.xml"));
}

}  // namespace
}  // namespace quillmark::qmkit::sys::ui

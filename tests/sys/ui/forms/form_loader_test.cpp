#include "sys/img/stock_icon.h"
#include "sys/os/shell.h"
#include "sys/ui/forms/modal.h"
#include "sys/ui/pimpl_wnd.h"
#include "tests/sys/ui/forms/form_window.h"

namespace quillmark::qmkit::sys::ui {
namespace {

using namespace test;
using testing::ElementsAre;

/// Its content asks for 120 x 50.
const std::string forms = R"(
    <forms>
      <form hash="body" layout="hlist">
        <button hash="accept" size="60" minh="50"/>
        <button hash="cancel" size="60"/>
      </form>
      <form hash="body"><static hash="shadowed"/></form>
    </forms>)";

class dialog_c : public modal_c {
public:
    void register_customs() override { note("customs"); }
    void register_commands() override { note("commands"); }
    void on_content_created() override { note("content"); }
    void on_form_loaded() override { note("loaded"); }

    std::string config;
    std::vector<std::pair<std::string, u32>> calls;

private:
    void note(const char* call) { calls.emplace_back(call, state_word()); }
    dialog_result do_modal(wnd_c* parent, hinstance_t module, hwnd_t owner, const char* title, const char*) override {
        return run_form(config, L"box", parent, module, owner, title);
    }
};

class FormLoader : public testing::Test {
protected:
    FormLoader() { driver.open(main, {500, 300}); }

    void describe(const std::string& attributes, const std::string& children = "", const std::string& others = "") {
        dialog.config = "<config>" + forms + others + "<modals><modal hash=\"box\" " + attributes +
                        "><form>body</form>" + children + "</modal></modals></config>";
    }

    /// Ends the run that is under way, if any, and begins another.
    void run(const char* title = nullptr) {
        if (dialog.hwnd()) dialog.close(close_mode::cancel);
        ASSERT_TRUE(driver.wait_for([&] { return !dialog.hwnd(); })) << "waited for the dialog to close";
        result = dialog_result::none;
        driver.start([&, title] { result = dialog.run(main, title); });
    }

    dialog_result result = dialog_result::none;
    ui_driver_c driver;
    wnd_c main;
    dialog_c dialog;
};

TEST_F(FormLoader, ADialogIsBuiltInOrderAndAnswersWithItsButtonEveryTime) {
    describe("", "<focus>cancel</focus>");
    for (const auto& [button, answer] :
         {std::pair{L"accept", dialog_result::accept}, {L"cancel", dialog_result::cancel}}) {
        dialog.calls.clear();
        run();
        EXPECT_THAT(dialog.calls, ElementsAre(testing::Pair("customs", 4u), testing::Pair("commands", 8u),
                                              testing::Pair("loaded", 0x71u)));
        EXPECT_FALSE(dialog.find_child(L"shadowed")) << "the first form of a hash counts";
        EXPECT_TRUE(has_any(dialog.find_child(L"box")->state_word(), wnd_state::content_built));
        EXPECT_TRUE(dialog.find_child(L"cancel")->has_focus());
        EXPECT_FALSE(main.enabled());

        driver.click(*dialog.find_child(button));
        ASSERT_TRUE(driver.wait_for([&] { return result != dialog_result::none; }))
            << "waited for the dialog to return";
        EXPECT_EQ(result, answer);
        EXPECT_TRUE(main.enabled());
    }
}

TEST_F(FormLoader, TheLastKeywordOfTheTableThatOccursGivesTheStyle) {
    const std::pair<std::string, u32> cases[] = {
        {"", 0x101101},
        {"Tool", 0x101101},
        {"toadstools", 0x200101},
        {"childtool", 0x40021101},
        {"resizable childtool", 0x87501},
        {"borderless", 0x40000},
        {"appframe", 0x87D01},
        {"appframe_ex fixed", 0x87F01},
    };
    for (const auto& [style, word] : cases) {
        const xml_c config = parse_config("<forms><form hash=\"f\" style=\"" + style + "\"/></forms>");
        wnd_c panel;
        ASSERT_TRUE(panel.create_from_form(config, nullptr, nullptr, &main, L"f", nullptr, false));
        EXPECT_EQ(panel.frame_word(), word == 0x101101 ? 0x10000 : word) << style;
    }
    describe("");
    run();
    EXPECT_EQ(dialog.frame_word(), 0x101101u);
}

TEST_F(FormLoader, SizesComeFromTheDefinitionOrElseTheContent) {
    // The chrome is a border of 1 and a caption of 21.
    const std::pair<std::string, point_t> cases[] = {
        {"", {122, 73}},
        {R"(w="300")", {300, 73}},
        {R"(h="200")", {122, 200}},
        {R"(w="300" h="200")", {302, 223}},
        {R"(style="appframe" w="300")", {302, 723}},
    };
    for (const auto& [attributes, size] : cases) {
        describe(attributes);
        run();
        EXPECT_EQ(dialog.get_rect(), rect_t::at(wnd_c::place_window(&main, size), size)) << attributes;
        EXPECT_EQ(dialog.find_child(L"box")->get_rect(), dialog.get_client_rect()) << attributes;
    }
}

TEST_F(FormLoader, TheCaptionIsTheCallersThenTheChildThenTheAttributeThenTheHash) {
    describe(R"(title="attribute")", "<title>child</title>");
    run("caller \xE9");
    EXPECT_STREQ(dialog.get_caption().c_str(), L"caller \xE9");
    run();
    EXPECT_STREQ(dialog.get_caption().c_str(), L"child");
    describe(R"(title="attribute")");
    run();
    EXPECT_STREQ(dialog.get_caption().c_str(), L"attribute");
    describe("");
    run();
    EXPECT_STREQ(dialog.get_caption().c_str(), L"box");
}

TEST_F(FormLoader, TheIconIsTheDefinitionsOrElseTheParents) {
    img_c config_icon, open_icon;
    get_stock_icon(config_icon, "config");
    get_stock_icon(open_icon, "open", false);  // a parent's icon is taken as it is
    main.set_icon(open_icon);
    for (const auto& [children, icon] : {std::pair{"<icon>config</icon>", &config_icon}, {"", &open_icon}}) {
        describe("", children);
        run();
        ASSERT_TRUE(dialog.get_icon());
        EXPECT_TRUE(same_picture(*dialog.get_icon(), *icon)) << children;
        if (icon == &config_icon) save_screenshot(driver.capture(dialog), "form_loader_config_icon");
    }
}

TEST_F(FormLoader, WithoutAParentTheActiveWindowOwnsADialogInTheWorkArea) {
    main.set_pos({0, 0}, false);
    describe("");
    driver.start([&] { result = dialog.run_app(); });
    EXPECT_FALSE(main.enabled());
    const rect_t area = os_work_area();
    EXPECT_EQ(dialog.get_rect().x0, area.x0 + (area.width() - 122) / 2);
}

TEST_F(FormLoader, FaultyDescriptionsBuildNothing) {
    for (const char* const config :
         {"<config>", "<config/>", R"(<config><modals><modal hash="x"/></modals></config>)"}) {
        dialog.config = config;
        EXPECT_EQ(dialog.run(main), dialog_result::cancel) << config;
    }

    const xml_c config = parse_config(forms);
    wnd_c panel;
    EXPECT_FALSE(panel.create_from_form(config, nullptr, nullptr, &main, L"Body", nullptr, false));
    EXPECT_FALSE(panel.create_from_form(config, nullptr, main.hwnd(), nullptr, L"body", nullptr, false));
    EXPECT_EQ(main.child_count(), 0u);

    dialog.config = R"(<config><modals><modal hash="box"><form>missing</form></modal></modals></config>)";
    run();
    EXPECT_TRUE(dialog.hwnd());
    EXPECT_EQ(dialog.child_count(), 0u);
}

TEST_F(FormLoader, AModelessChildFillsItsOwner) {
    const xml_c config = parse_config(forms + R"(<window style="child"><form>body</form></window>)");
    wnd_c view;
    ASSERT_TRUE(view.create_from_definition(config, config.root()->get_child(L"config")->get_child(L"window"), nullptr,
                                            main.hwnd(), nullptr, nullptr, false));
    EXPECT_EQ(view.get_rect(), rect_t::at({}, main.get_rect().size()));
}

TEST_F(FormLoader, CommandItemsAreReadFromTheirChildElements) {
    describe("", "", R"(
        <cmduis>
          <cmdui hash="save"><tooltip>Save it</tooltip><shortcut>Ctrl+S</shortcut><icon>save</icon></cmdui>
          <cmdui hash="save"><label>Second</label></cmdui>
          <cmdui hash="zoom"><command>view 2</command><text>Zoom in</text><label>In</label></cmdui>
        </cmduis>
        <tools>
          <tool hash="pen" class="drawing"><tooltip>Draw</tooltip></tool>
          <tool hash="orphan" class="unknown"/>
        </tools>)");
    dialog.pimpl().custom_t.push_back({L"drawing", [](const xml::atom_c&) { return make_owned<cmdui_c>(nullptr); }});
    run();

    const auto fields = [](const cmdui_c* item) {
        if (!item) return std::wstring(L"none");
        return std::wstring(item->command + L"|" + item->text + L"|" + item->label + L"|" + item->tooltip);
    };
    EXPECT_EQ(fields(dialog.find_cmdui(L"save")), L"save|Save it||Save it (Ctrl+S)");
    EXPECT_EQ(fields(dialog.find_cmdui(L"zoom")), L"view 2|Zoom in|In|");
    EXPECT_EQ(fields(dialog.find_tool(L"pen")), L"|Draw||Draw");
    EXPECT_EQ(fields(dialog.find_tool(L"orphan")), L"none");
    EXPECT_TRUE(dialog.find_cmdui(L"save")->icon());

    int saved = 0;
    dialog.add_cmd(L"save", [&](const args_c&) { ++saved; });
    driver.key('S', modifier::ctrl);
    EXPECT_EQ(saved, 1);
}

}  // namespace
}  // namespace quillmark::qmkit::sys::ui

#include "tests/plugins/gbuffer_import/fixture.h"
#include "tests/plugins/win32/dialog_fixture.h"

namespace quillmark::Vph {
namespace {

using ps::result_t;
using testing::ElementsAre;

enum : i32 { about = 142, defaults = 143, version = 146, embed = 2000, unmultiply = 2004, show_dialog = 2008 };

class ImportDialog : public dialog_test_c {
protected:
    ~ImportDialog() override { EXPECT_THAT(session->end(), testing::IsEmpty()); }

    host::format_session_c& new_session() {
        if (session) {
            EXPECT_THAT(session->end(), testing::IsEmpty());
        }
        return session.emplace(importer_under_test(), registry, render_exr);
    }

    void open_file() {
        open(new_session(), [this] { return session->run(); });
    }

    std::array<bool, 3> ticks() const { return {is_ticked(embed), is_ticked(unmultiply), is_ticked(show_dialog)}; }

    float main_red() const {
        for (const host::layer_t& layer : session->layers())
            if (layer.name.starts_with(L"main")) return layer.picture.sample(0, 0, 0);
        return 0;
    }

    host::registry_t registry;
    std::optional<host::format_session_c> session;
};

TEST_F(ImportDialog, KeepsOptionsOnOkDropsThemOnCancelAndComesBackWithShift) {
    open_file();
    screenshot("import-options");
    EXPECT_THAT(ticks(), ElementsAre(false, false, true));
    click(embed);
    EXPECT_EQ(close_with(IDCANCEL), result_t::cancelled);
    EXPECT_THAT(registry, testing::IsEmpty());

    open_file();
    EXPECT_THAT(ticks(), ElementsAre(false, false, true));
    for (const i32 box : {embed, unmultiply, show_dialog}) click(box);
    EXPECT_EQ(close_with(IDOK), result_t::ok);
    EXPECT_EQ(main_red(), 8) << "4 at an alpha of 0.5";

    begin(new_session(), [this] { return session->run(); });
    EXPECT_EQ(outcome(), result_t::ok);
    EXPECT_EQ(main_red(), 8);

    driver.activate(owner.hwnd());
    driver.hold(sys::ui::modifier::shift);
    open_file();
    driver.hold(0);
    EXPECT_THAT(ticks(), ElementsAre(true, true, false));
    click(defaults);
    EXPECT_THAT(ticks(), ElementsAre(false, false, true));
    EXPECT_EQ(close_with(IDOK), result_t::ok);
    EXPECT_EQ(main_red(), 4);
}

TEST_F(ImportDialog, TellsAboutThePlugInAndTheProduct) {
    visit_module_about(new_session(), version, "import-about");
    open_file();
    visit_product_about(about);
    driver.key(VK_ESCAPE);
    EXPECT_EQ(outcome(), result_t::cancelled);
}

}  // namespace
}  // namespace quillmark::Vph

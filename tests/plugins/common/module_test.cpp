#include "plugins/common/module.h"

#include <gtest/gtest.h>

#include "plugins/common/app.h"
#include "sys/io/file.h"

namespace quillmark::Vph {
namespace {

TEST(Module, HasItsApplicationObjectFromAttachToDetach) {
    int instance = 0;
    on_attach(&instance);
    EXPECT_EQ(module_instance(), &instance);
    auto* app = sys::object_cast<vel::context::app_c>(sys::app_c::current());
    ASSERT_TRUE(app);
    EXPECT_TRUE(app->is_a(0xB1F98BC) && app->is_a(0xC2020AD) && !app->is_a(0));
    EXPECT_TRUE(app->product_code() == "Vph3");
    EXPECT_TRUE(app->preferences_path().text().view().ends_with(LR"(Vph3\configs\preferences.cfg)"));
    EXPECT_FALSE(sys::file_exists(app->preferences_path()));

    EXPECT_TRUE(app->preferences().is_a(0x38B1212) && app->preferences().is_a(0));
    const auto preferences = app->preferences().node();
    EXPECT_EQ(preferences.get_int(attr::veltra_shaderball_passes), 8);
    preferences.set_int(attr::veltra_interactive_quality, 9);
    EXPECT_EQ(preferences.get_int(attr::veltra_interactive_quality), 2);

    on_detach();
    EXPECT_EQ(sys::app_c::current(), nullptr);
}

}  // namespace
}  // namespace quillmark::Vph

#include "sys/app/app.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "sys/io/file.h"
#include "sys/os/process.h"
#include "tests/support/temp_dir.h"

namespace quillmark::qmkit::sys {
namespace {

/// Keeps the folders that the tests create out of a Linux user's home.
class App : public testing::Test {
protected:
    static void SetUpTestSuite() {
        static const test::temp_dir_c app_data;
        static std::string setting = std::string("XDG_CONFIG_HOME=") + to_utf8(app_data.path()).c_str();
        putenv(setting.data());
    }
};

TEST_F(App, TakesItsProductCodeOnlyFromAWellFormedKey) {
    const std::pair<const char*, const char*> cases[] = {
        {R"(Software\Quillmark\Vph3)", "Vph3"},
        {R"(software\X\Vph3)", "Vph3"},
        {R"(Software\X)", "qmkit"},
        {R"(Software\X\Y\Z)", "qmkit"},
        {R"(Software\X\)", "qmkit"},
        {R"(Registry\X\Y)", "qmkit"},
        {R"(S\X\Y)", "qmkit"},
        {"", "qmkit"},
    };
    for (const auto& [key, code] : cases) {
        const app_c app(nullptr, key, "");
        EXPECT_STREQ(app.product_code().c_str(), code) << key;
        EXPECT_STREQ(app.registry_key().c_str(), key);
    }
}

TEST_F(App, CreatesItsFoldersAndNamesTheirFiles) {
    const app_c app(nullptr, R"(Software\Quillmark\AppTest)", "Caf\xE9");
    EXPECT_STREQ(app.title().c_str(), L"Caf\u00E9");
    EXPECT_TRUE(path_c(app.program_folder()).append(path_c::get_filename(os_module_path())) == app.program_file());
    EXPECT_TRUE(file_exists(app.program_file()));
    EXPECT_TRUE(file_exists(app.temp_folder()));

    const wstring_c home = special_folder(shell_folder::app_data).text() + LR"(\Quillmark\AppTest)";
    for (const wchar_t* folder : {L"/configs", L"/layouts", L"/scripts", L"/themes"})
        EXPECT_TRUE(file_exists(home + folder)) << folder;

    const struct {
        app_path kind;
        const wchar_t *name, *expected;
    } cases[] = {
        {app_path::product_config, L"unused", LR"(\AppTest.cfg)"},
        {app_path::config, L"preferences", LR"(\configs\preferences.cfg)"},
        {app_path::layout, L"main", LR"(\layouts\main.cfg)"},
        {app_path::script, L"init", LR"(\scripts\init.lua)"},
        {app_path::script, L"", LR"(\scripts)"},
        {app_path::theme, L"dark", LR"(\themes\dark.cfg)"},
        {static_cast<app_path>(9), L"unused", L""},
    };
    for (const auto& [kind, name, expected] : cases)
        EXPECT_STREQ(app.get_path(kind, name).c_str(), (home + expected).c_str());

    std::filesystem::remove_all(path_c(home, path_mode::slash).c_str());
}

TEST_F(App, HasNoFoldersWithoutAKey) {
    const app_c app(nullptr, nullptr, "");
    EXPECT_TRUE(app.product_code().empty());
    EXPECT_FALSE(app.user_folder().valid() || app.get_path(app_path::config, L"preferences").valid());
}

std::string heard;

void earlier_handler(log_level, const char*, const char* text, void*) { heard += std::string("handler:") + text + ' '; }

class listening_app_c : public app_c {
public:
    listening_app_c() : app_c(nullptr, nullptr, "") {}
    void on_message(log_level, const char*, const char* text, void*) override {
        heard += std::string("app:") + text + ' ';
    }
};

TEST_F(App, HearsMessagesAfterTheEarlierHandlerWhileItLives) {
    log_set_handler(earlier_handler);
    {
        const app_c first(nullptr, nullptr, "");
        listening_app_c second;
        EXPECT_EQ(app_c::current(), &second);
        log_message(log_level::warning, "", "1");
    }
    EXPECT_EQ(app_c::current(), nullptr);
    log_message(log_level::warning, "", "2");
    EXPECT_EQ(heard, "handler:1 app:1 handler:2 ");

    EXPECT_EQ(log_set_handler(nullptr), earlier_handler);
    EXPECT_EQ(log_set_handler(nullptr), log_default_handler);
}

}  // namespace
}  // namespace quillmark::qmkit::sys

// What only Linux can arrange: a full disk, no threads, and user folders of the test's choosing.
#include <gtest/gtest.h>
#include <pthread.h>

#include <cstdlib>
#include <string>
#include <thread>

#include "sys/io/file.h"
#include "sys/log.h"
#include "sys/thread/parallel.h"
#include "tests/support/temp_dir.h"

namespace quillmark::qmkit::sys {
namespace {

TEST(FullDisk, FailsTheCloseAtTheLatest) {
    file_handle_c buffered = file_open(L"/dev/full", L"wb");
    EXPECT_TRUE(buffered.write("fits the buffer"));
    EXPECT_FALSE(buffered.close());

    file_handle_c large = file_open(L"/dev/full", L"wb");
    EXPECT_FALSE(large.write(std::string(1 << 20, 'x')));
    EXPECT_FALSE(large.close());
}

/// Gives new threads a stack that no machine has.
class NoThreads : public testing::Test {
    void SetUp() override {
        pthread_getattr_default_np(&usual_);
        pthread_attr_t impossible;
        pthread_attr_init(&impossible);
        pthread_attr_setstacksize(&impossible, size_t{1} << 60);
        pthread_setattr_default_np(&impossible);
    }
    void TearDown() override { pthread_setattr_default_np(&usual_); }

    pthread_attr_t usual_;
};

TEST_F(NoThreads, ThePoolRunsTasksOnTheCaller) {
    thread::pool_c pool(4);
    pool.start();
    int bands_here = 0;
    const auto caller = std::this_thread::get_id();
    thread::parallel_for(pool, 100, [&](thread::band_t) { bands_here += std::this_thread::get_id() == caller; });
    pool.stop();
    EXPECT_EQ(bands_here, 4);
}

TEST(UserFolder, IsEmptyRatherThanRelativeWithoutAHome) {
    const auto homeless = [] {
        unsetenv("XDG_CONFIG_HOME");
        unsetenv("HOME");
        wchar_t path[260];
        std::_Exit(user_folder("Vph3").valid() || appdata_file_path(L"a.log", path));
    };
    EXPECT_EXIT(homeless(), testing::ExitedWithCode(0), "");
}

/// The log lasts as long as a process, so each test has one of its own.
class LogFile : public testing::Test {
protected:
    std::string left_by(void (*program)()) {
        const auto process = [&] {
            setenv("XDG_CONFIG_HOME", to_utf8(app_data_.path()).c_str(), 1);
            program();
            std::exit(0);
        };
        EXPECT_EXIT(process(), testing::ExitedWithCode(0), "");
        return app_data_.read(L"Quillmark/Vph3.log");
    }

    test::temp_dir_c app_data_;
};

TEST_F(LogFile, HoldsTheLinesSinceItCouldBeOpenedAndTheClosingOne) {
    const std::string log = left_by([] {
        log_printf("lost, as the folder is missing");
        make_dirs(user_folder("Vph3"));
        for (const int level : {1, 2, 3, 7}) log_message(static_cast<log_level>(level), "io", "100%s");

        const int stranger = 0;
        log_begin(&stranger);
        log_end(&stranger);
        log_printf("%s", std::string(2000, 'x').c_str());
    });
    EXPECT_EQ(log,
              "**** Error: [io] 100%s\n**** Warning: [io] 100%s\n**** Assert: [io] 100%s\n**** Critical: [io] 100%s\n" +
                  std::string(1023, 'x') + "\n-- Finishing Retail build.");
}

TEST_F(LogFile, IsNotCreatedByASilentRun) {
    left_by([] { make_dirs(user_folder("Vph3")); });
    EXPECT_TRUE(file_exists(app_data_ / L"Quillmark"));
    EXPECT_FALSE(file_exists(app_data_ / L"Quillmark/Vph3.log"));
}

}  // namespace
}  // namespace quillmark::qmkit::sys

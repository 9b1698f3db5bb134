#include <sys/resource.h>

#include <csignal>

#include "sys/dag/resources.h"
#include "tests/support/bytes.h"
#include "tests/support/temp_dir.h"

namespace quillmark::qmkit::sys::dag {
namespace {

/// While it lives, no file grows beyond a size.
class file_size_limit_c {
public:
    explicit file_size_limit_c(rlim_t bytes) : usual_handler_(std::signal(SIGXFSZ, SIG_IGN)) {
        getrlimit(RLIMIT_FSIZE, &usual_);
        const rlimit limit{bytes, usual_.rlim_max};
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~file_size_limit_c() {
        setrlimit(RLIMIT_FSIZE, &usual_);
        std::signal(SIGXFSZ, usual_handler_);
    }

private:
    rlimit usual_{};
    sighandler_t usual_handler_;
};

TEST(FullDisk, AResourceThatWasCutShortIsExtractedAgain) {
    const test::temp_dir_c folder;
    const auto extract = [&] { return extract_resource(test::file_of("grain", L"wood.png"), folder / L"scene.qsc"); };
    const auto extract_without_room = [&] {
        const file_size_limit_c limit(2);
        return extract();
    };
    EXPECT_FALSE(extract_without_room());
    EXPECT_TRUE(extract());
    EXPECT_EQ(folder.read(L"resources/wood.png"), "grain");
}

}  // namespace
}  // namespace quillmark::qmkit::sys::dag

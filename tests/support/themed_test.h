#pragma once

#include <gtest/gtest.h>

#include "sys/img/theme.h"

namespace quillmark::qmkit::test {

/// Runs a test under the dark theme.
class themed_test_c : public ::testing::Test {
protected:
    themed_test_c() { sys::ui::theme_init(); }
    ~themed_test_c() override { sys::ui::theme_shutdown(); }
};

}  // namespace quillmark::qmkit::test

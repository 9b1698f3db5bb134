#include "sys/app/registry.h"

#include <gtest/gtest.h>

#include <string>

namespace quillmark::qmkit::sys {
namespace {

constexpr std::wstring_view subkey = LR"(Software\Quillmark\registry-test\recent)";

TEST(RegistryPaths, ComeBackWholeUpTo259Units) {
    const std::wstring longest = L"C:\\\u6E32" + std::wstring(255, L'x');
    path_c read;
    for (const std::wstring& text : {longest, std::wstring()}) {
        ASSERT_TRUE(reg_write_path(subkey, L"userdir", path_c(text)));
        EXPECT_TRUE(reg_read_path(subkey, L"USERDIR", read, L"D:"));
        EXPECT_EQ(read.c_str(), text);
    }

    ASSERT_TRUE(reg_write_path(subkey, L"userdir", path_c(longest + L"x")));
    EXPECT_FALSE(reg_read_path(subkey, L"userdir", read, L"D:"));
    EXPECT_STREQ(read.c_str(), LR"(D:\)");
}

TEST(RegistryPaths, FallBackWhenTheValueIsAbsentOrUnnamed) {
    const path_c path(LR"(C:\a)");
    EXPECT_FALSE(reg_write_path(subkey, L"", path));
    EXPECT_FALSE(reg_write_path(L"", L"name", path));
    ASSERT_TRUE(reg_write_path(subkey, L"mine", path));

    path_c read = path;
    EXPECT_FALSE(reg_read_path(subkey, L"mine", read, L"fallback", false));
    EXPECT_STREQ(read.c_str(), L"fallback");
    EXPECT_FALSE(reg_read_path(subkey, L"", read));
    EXPECT_FALSE(reg_read_path(subkey, L"absent", read));
    EXPECT_FALSE(read.valid());
}

}  // namespace
}  // namespace quillmark::qmkit::sys

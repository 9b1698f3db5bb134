#include "sys/base.h"

#include <gtest/gtest.h>

#include <cmath>

#include "sys/numeric.h"

namespace quillmark::qmkit::sys {
namespace {

struct parent_c : xclass_c<base_c, cid::stream> {};
struct nameless_c : xclass_c<parent_c, 0> {};
struct child_c : xclass_c<nameless_c, cid::stream_mem> {
    explicit child_c(bool& ended) : ended(ended) {}
    ~child_c() override { ended = true; }
    bool& ended;
};

TEST(Base, IsAKnowsTheBasesAndZeroOnlyWithoutAnId) {
    bool ended = false;
    owned<base_c> child = make_owned<child_c>(ended);
    EXPECT_EQ(child->class_id(), 0x5EF7F2Cu);
    for (const u32 id : {0x5EF7F2Cu, 0xB3692FEu, 0x163B27Bu}) EXPECT_TRUE(child->is_a(id));
    for (const u32 id : {0u, cid::trace}) EXPECT_FALSE(child->is_a(id));

    nameless_c nameless;
    EXPECT_TRUE(nameless.is_a(0));
    EXPECT_EQ(object_c(&nameless).as<parent_c>(), &nameless);
    EXPECT_EQ(object_c(&nameless).as<child_c>(), nullptr);
    EXPECT_EQ(object_c().as<parent_c>(), nullptr);

    child.reset();
    EXPECT_TRUE(ended);
}

TEST(Numeric, SizesAndConversionsNeverWrap) {
    EXPECT_EQ(checked_size(65536, 65536u, size_t{16}), size_t{1} << 36);
    EXPECT_FALSE(checked_size(-2, -2));
    EXPECT_FALSE(checked_size(u64{1} << 32, u64{1} << 31));

    EXPECT_EQ(saturate_cast<i32>(-2.9f), -2);
    EXPECT_EQ(saturate_cast<i32>(2147483648.0f), INT32_MAX);
    EXPECT_EQ(saturate_cast<i32>(-INFINITY), INT32_MIN);
    EXPECT_EQ(saturate_cast<i32>(NAN), 0);
    EXPECT_EQ(saturate_cast<u8>(-1), 0);
    EXPECT_EQ(saturate_cast<u8>(256u), 255);
}

}  // namespace
}  // namespace quillmark::qmkit::sys

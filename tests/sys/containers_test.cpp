#include <gmock/gmock.h>

#include <cmath>
#include <map>
#include <random>
#include <string>

#include "sys/list.h"
#include "sys/set.h"
#include "sys/vector.h"

namespace quillmark::qmkit::sys {
namespace {

using testing::ElementsAre;

TEST(Vector, CapacityDoublesFromWhereverItStands) {
    xvector_c<int> vector;
    for (const size_t capacity : {1, 2, 4, 4, 8}) {
        vector.push_back(7);
        EXPECT_EQ(vector.capacity(), capacity);
    }
    xvector_c<int> copy = vector;
    EXPECT_EQ(copy.capacity(), 5u);
    copy.push_back(7);
    EXPECT_EQ(copy.capacity(), 10u);
    copy.clear();
    EXPECT_EQ(copy.capacity(), 10u);

    vector.set_capacity(2);
    EXPECT_THAT(vector, ElementsAre(7, 7));
    EXPECT_THROW(vector.reserve(~size_t{0}), std::bad_alloc);
    vector.set_capacity(0);
    EXPECT_EQ(vector.data(), nullptr);
}

TEST(Vector, TakesItsOwnElementsWhileGrowing) {
    const std::string a(40, 'a'), b(40, 'b');
    xvector_c<std::string> vector{a, b};
    vector.append(vector);
    vector.insert(1, vector[2]);
    vector.erase(3);
    EXPECT_THAT(vector, ElementsAre(a, a, b, b));
    EXPECT_EQ(vector.erase_if([&](const std::string& text) { return text == a; }), 2u);
    EXPECT_THAT(vector, ElementsAre(b, b));
}

TEST(List, StaysLinkedBothWays) {
    xstack_c<int> list;
    for (const int value : {1, 2, 3, 4, 5}) list.push(value);
    list.erase_if([](int value) { return value % 2; });
    list.insert(list.begin(), 0);
    EXPECT_THAT(xlist_c<int>(list), ElementsAre(0, 2, 4));
    for (const int top : {4, 2, 0}) {
        EXPECT_EQ(list.top(), top);
        list.pop();
    }
    EXPECT_EQ(list.begin(), list.end());
}

TEST(List, AutodelEndsOnlyWhatItOwns) {
    std::shared_ptr<int> witness = std::make_shared<int>();
    xlist_c<autodel_c<std::shared_ptr<int>>> list;
    list.push_back({new std::shared_ptr(witness), true});
    list.push_back({&witness, false});
    list.clear();
    EXPECT_EQ(witness.use_count(), 1);
}

TEST(Set, AgreesWithTheStandardMapAndStaysBalanced) {
    xset_c<u32, int> set;
    std::map<u32, int> expected;
    std::mt19937 random(1);
    for (int i = 0; i < 20000; ++i) {
        const u32 key = i < 500 ? static_cast<u32>(i) : static_cast<u32>(random() % 700);
        if (i < 500 || random() % 2) {
            ASSERT_EQ(*set.insert(key, i), expected.emplace(key, i).first->second);
        } else {
            ASSERT_EQ(set.erase(key), expected.erase(key) == 1);
            ASSERT_EQ(set.find(key), nullptr);
        }
        ASSERT_EQ(set.count(), expected.size());
        ASSERT_LE(set.height(), 1.4405 * std::log2(static_cast<double>(set.count()) + 2));
    }
    EXPECT_TRUE(
        std::ranges::equal(set, expected, [](auto& a, auto& b) { return a.key == b.first && a.value == b.second; }));
}

}  // namespace
}  // namespace quillmark::qmkit::sys

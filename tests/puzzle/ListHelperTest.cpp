// Random picks, shuffles and list copies.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <numeric>
#include <set>
#include <string>
#include <vector>

#include "puzzle/IUnique.h"
#include "puzzle/ListHelper.h"
#include "puzzle/Random.h"

namespace {

constexpr int Draws = 400;

class ListHelperTest : public testing::Test {
protected:
    void SetUp() override { Random::Seed(42); }
    std::vector<int> five{10, 11, 12, 13, 14};
};

TEST_F(ListHelperTest, GetRandomItemLeavesTheListAndReachesEveryElement) {
    std::set<int> seen;
    for (int i = 0; i < Draws; ++i) seen.insert(ListHelper::GetRandomItem(five));
    EXPECT_EQ(seen, std::set<int>(five.begin(), five.end()));
    EXPECT_EQ(five.size(), 5u);

    const std::array<int, 2> array{7, 8};
    std::set<int> fromArray;
    for (int i = 0; i < Draws; ++i) fromArray.insert(ListHelper::GetRandomItem(array));
    EXPECT_EQ(fromArray, (std::set<int>{7, 8}));
}

TEST_F(ListHelperTest, TakeRandomItemRemovesOnlyThatElementKeepingOrder) {
    std::vector<int> list = five;
    const int taken = ListHelper::TakeRandomItem(list);
    std::vector<int> expected = five;
    expected.erase(std::find(expected.begin(), expected.end(), taken));
    EXPECT_EQ(list, expected);
}

TEST_F(ListHelperTest, PicksFromAnEmptyListRaise) {
    std::vector<int> empty;
    EXPECT_THROW(ListHelper::GetRandomItem(empty), std::out_of_range);
    EXPECT_THROW(ListHelper::TakeRandomItem(empty), std::out_of_range);
}

struct SpreadCase {
    int size;
    int count;
    std::vector<std::pair<int, int>> segments;  // [start, end) of each pick, in order
};

class GetRandomItemsTest : public testing::TestWithParam<SpreadCase> {};

TEST_P(GetRandomItemsTest, OnePickPerSegmentInAscendingOrderCoveringEachSegment) {
    Random::Seed(3);
    const SpreadCase& c = GetParam();
    std::vector<int> list(static_cast<std::size_t>(c.size));
    std::iota(list.begin(), list.end(), 0);
    std::vector<std::set<int>> seen(c.segments.size());
    for (int n = 0; n < Draws; ++n) {
        const std::vector<int> picks = ListHelper::GetRandomItems(list, c.count).ToVector();
        ASSERT_EQ(picks.size(), c.segments.size());
        for (std::size_t i = 0; i < picks.size(); ++i) {
            EXPECT_GE(picks[i], c.segments[i].first);
            EXPECT_LT(picks[i], c.segments[i].second);
            seen[i].insert(picks[i]);
        }
    }
    for (std::size_t i = 0; i < seen.size(); ++i) {
        EXPECT_EQ(static_cast<int>(seen[i].size()), c.segments[i].second - c.segments[i].first);
    }
}

INSTANTIATE_TEST_SUITE_P(Spreads, GetRandomItemsTest,
                         testing::Values(SpreadCase{5, 2, {{0, 2}, {2, 5}}},
                                         SpreadCase{5, 1, {{0, 5}}},
                                         SpreadCase{7, 3, {{0, 2}, {2, 4}, {4, 7}}},
                                         SpreadCase{3, 3, {{0, 1}, {1, 2}, {2, 3}}},
                                         SpreadCase{4, 0, {}}));

TEST_F(ListHelperTest, GetRandomItemsRaisesOnlyWhenFirstAdvanced) {
    ListPtr<int> absent;
    auto fromAbsent = ListHelper::GetRandomItems(absent, 1);  // building the sequence is fine
    EXPECT_THROW(fromAbsent.begin(), std::invalid_argument);
    auto tooMany = ListHelper::GetRandomItems(five, 6);
    EXPECT_THROW(tooMany.begin(), std::out_of_range);
    auto shared = std::make_shared<std::vector<int>>(five);
    EXPECT_EQ(ListHelper::GetRandomItems(shared, 5).ToVector(), five);
}

TEST_F(ListHelperTest, ShuffleKeepsTheElementsAndReachesEveryOrder) {
    std::set<std::vector<int>> orders;
    for (int n = 0; n < Draws; ++n) {
        std::vector<int> list{1, 2, 3};
        ListHelper::Shuffle(list);
        orders.insert(list);
        std::sort(list.begin(), list.end());
        ASSERT_EQ(list, (std::vector<int>{1, 2, 3}));
    }
    EXPECT_EQ(orders.size(), 6u);
}

TEST_F(ListHelperTest, RangeShuffleTouchesOnlyTheRange) {
    std::set<std::vector<int>> orders;
    for (int n = 0; n < Draws; ++n) {
        std::vector<int> list = five;
        ListHelper::Shuffle(list, 1, 3);
        EXPECT_EQ(list.front(), 10);
        EXPECT_EQ(list.back(), 14);
        orders.insert(list);
    }
    EXPECT_EQ(orders.size(), 6u);
    std::vector<int> list = five;
    EXPECT_THROW(ListHelper::Shuffle(list, 2, 5), std::out_of_range);
    EXPECT_EQ(list, five);
}

enum class Dest { Absent, Empty, Full };

struct MoveCase {
    const char* name;
    bool srcPresent;
    Dest dest;
    bool forceNull;
    bool destAbsentAfter;
};

ListPtr<int> MakeDest(Dest dest) {
    if (dest == Dest::Absent) return nullptr;
    return std::make_shared<std::vector<int>>(dest == Dest::Full ? std::vector<int>{99}
                                                                 : std::vector<int>{});
}

class MoveAndCopyTest : public testing::TestWithParam<MoveCase> {};

TEST_P(MoveAndCopyTest, DestinationEndsWithExactlyTheSourceElements) {
    const MoveCase& c = GetParam();
    const std::vector<int> items{1, 2, 3, 4};
    for (bool move : {true, false}) {
        SCOPED_TRACE(move ? "ShuffleMoveList" : "CopyList");
        ListPtr<int> src = c.srcPresent ? std::make_shared<std::vector<int>>(items) : nullptr;
        ListPtr<int> des = MakeDest(c.dest);
        if (move) {
            ListHelper::ShuffleMoveList(src, des, c.forceNull);
        } else {
            ListHelper::CopyList(src, des, c.forceNull);
        }
        ASSERT_EQ(des == nullptr, c.destAbsentAfter);
        if (des == nullptr) continue;
        if (!c.srcPresent) {
            EXPECT_TRUE(des->empty());
            continue;
        }
        std::vector<int> sorted = *des;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(sorted, items);
        if (move) {
            EXPECT_TRUE(src->empty());
        } else {
            EXPECT_EQ(*des, items);
            EXPECT_EQ(*src, items);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MoveAndCopyTest,
    testing::Values(MoveCase{"IntoAbsent", true, Dest::Absent, false, false},
                    MoveCase{"IntoFull", true, Dest::Full, true, false},
                    MoveCase{"AbsentSourceForced", false, Dest::Full, true, true},
                    MoveCase{"AbsentSourceClears", false, Dest::Full, false, false},
                    MoveCase{"AbsentIntoAbsent", false, Dest::Absent, false, true}),
    [](const auto& tp) { return tp.param.name; });

TEST_F(ListHelperTest, MovingOrCopyingAListOntoItselfKeepsItsElements) {
    auto list = std::make_shared<std::vector<int>>(five);
    ListHelper::CopyList(list, list, false);
    EXPECT_EQ(*list, five);
    ListHelper::ShuffleMoveList(list, list, false);
    std::sort(list->begin(), list->end());
    EXPECT_EQ(*list, five);
}

TEST(ListHelperNullTest, CorrectNullListAndIsNullOrEmpty) {
    ListPtr<int> list;
    EXPECT_TRUE(ListHelper::IsNullOrEmpty(list));
    ListHelper::CorrectNullList(list);
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(ListHelper::IsNullOrEmpty(list));
    list->push_back(1);
    const auto kept = list;
    ListHelper::CorrectNullList(list);
    EXPECT_EQ(list, kept);
    EXPECT_FALSE(ListHelper::IsNullOrEmpty(list));
}

struct Skin : IUnique<std::string> {
    explicit Skin(std::string n) : name(std::move(n)) {}
    std::string Id() const override { return name; }
    std::string name;
};

TEST(ListHelperDictionaryTest, ToDictionaryKeysEveryElementAndRejectsRepeats) {
    const std::vector<int> numbers{3, 14, 25};
    const auto byLastDigit = ListHelper::ToDictionary(numbers, [](int n) { return n % 10; });
    EXPECT_EQ((std::map<int, int>(byLastDigit.begin(), byLastDigit.end())),
              (std::map<int, int>{{3, 3}, {4, 14}, {5, 25}}));
    EXPECT_THROW(ListHelper::ToDictionary(std::vector<int>{3, 13}, [](int n) { return n % 10; }),
                 std::invalid_argument);

    const std::vector<std::shared_ptr<Skin>> skins{std::make_shared<Skin>("glass"),
                                                   std::make_shared<Skin>("neon")};
    const auto byId = ListHelper::ToDictionary(skins);
    ASSERT_EQ(byId.size(), 2u);
    EXPECT_EQ(byId.at("neon"), skins[1]);
    const std::vector<Skin> twins{Skin("neon"), Skin("neon")};
    EXPECT_THROW(ListHelper::ToDictionary(twins), std::invalid_argument);
}

}  // namespace

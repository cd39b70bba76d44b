// Weighted picks, wrapped indexing, permutations, id handout and dictionary conversions.
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "puzzle/DictionaryExtension.h"
#include "puzzle/DictionaryListConverter.h"
#include "puzzle/IdsService.h"
#include "puzzle/LoopArraysAndLists.h"
#include "puzzle/MultiKeyDictionary.h"
#include "puzzle/PermutationList.h"
#include "puzzle/Random.h"
#include "puzzle/WeightedFloat.h"
#include "puzzle/WeightedInt.h"
#include "puzzle/Weighter.h"

namespace {

TEST(WeighterTest, PicksFollowTheWeightsAndZeroWeightsInsideAreNeverPickedFromArrays) {
    Random::Seed(11);
    const std::vector<WeightedInt> list{{0, 1.0f}, {1, 0.0f}, {2, 3.0f}};
    const std::array<WeightedInt, 3> array{list[0], list[1], list[2]};
    std::map<int, int> fromList, fromArray;
    for (int i = 0; i < 4000; ++i) {
        ++fromList[Weighter::PickOne(list).Value()];
        ++fromArray[Weighter::PickOneIn(std::span<const WeightedInt>(array)).Value()];
    }
    EXPECT_EQ(fromArray.count(1), 0u);
    for (const auto* counts : {&fromList, &fromArray}) {
        EXPECT_NEAR(counts->at(2) / 4000.0, 0.75, 0.05);
        EXPECT_NEAR(counts->at(0) / 4000.0, 0.25, 0.05);
    }
}

TEST(WeighterTest, AllZeroWeightsSeparateTheTwoComparisons) {
    // The draw is 0: the list pick takes the first running total that reaches it, the array pick
    // finds none that passes it and answers the last element.
    const std::vector<WeightedFloat> list{{1.5f, 0.0f}, {2.5f, 0.0f}, {3.5f, 0.0f}};
    EXPECT_EQ(Weighter::PickOne(list).Value(), 1.5f);
    EXPECT_EQ(Weighter::PickOneIn(std::span<const WeightedFloat>(list)).Value(), 3.5f);
}

TEST(WeighterTest, EmptyInputRaisesAndPointersWork) {
    EXPECT_THROW(Weighter::PickOne(std::vector<WeightedInt>{}), std::invalid_argument);
    EXPECT_THROW(Weighter::PickOneIn(std::span<const WeightedInt>()), std::invalid_argument);
    const std::vector<std::shared_ptr<IWeighted>> pointers{std::make_shared<WeightedInt>(4, 1.0f)};
    EXPECT_EQ(Weighter::PickOne(pointers), pointers[0]);
}

TEST(LoopTest, WrapsBothWaysOnListsAndArrays) {
    const std::vector<char> list{'a', 'b', 'c', 'd'};
    const int n = static_cast<int>(list.size());
    struct Case {
        int i;
        char element;
    };
    for (const Case c : {Case{0, 'a'}, Case{3, 'd'}, Case{-1, 'd'}, Case{n + 2, 'c'}, Case{-n, 'a'},
                         Case{-n - 1, 'd'}, Case{-3 * n + 1, 'b'}, Case{INT32_MIN, 'a'}}) {
        SCOPED_TRACE(c.i);
        EXPECT_EQ(LoopArraysAndLists::Loop(list, c.i), c.element);
        EXPECT_EQ(list[static_cast<std::size_t>(LoopArraysAndLists::LoopID(list, c.i))], c.element);
    }
    const char array[] = {'x', 'y', 'z'};
    EXPECT_EQ(LoopArraysAndLists::Loop(array, -1), 'z');
    EXPECT_THROW(LoopArraysAndLists::LoopID(std::vector<int>{}, 0), std::out_of_range);
}

TEST(PermutationListTest, EveryPassHandsOutEachIndexOnceInChangingOrder) {
    Random::Seed(5);
    PermutationList permutation(3);
    std::set<std::vector<int>> orders;
    for (int pass = 0; pass < 60; ++pass) {
        std::vector<int> order;
        for (int i = 0; i < 3; ++i) order.push_back(permutation.GetNextIndex());
        std::vector<int> sorted = order;
        std::sort(sorted.begin(), sorted.end());
        ASSERT_EQ(sorted, (std::vector<int>{0, 1, 2}));
        orders.insert(order);
    }
    EXPECT_GT(orders.size(), 1u);
    permutation.GetNextIndex();
    permutation.Reset();
    EXPECT_EQ(permutation.indexes.size(), 3u);
}

TEST(IdsServiceTest, HandsOutAboveTheMaximumAndReusesFreedIdsLastInFirstOut) {
    IdsService service;
    service.Initialize({4, 7});
    EXPECT_EQ(service.GetNewId(), 8);
    service.FreeId(4);
    service.FreeId(7);
    EXPECT_EQ(service.GetNewId(), 7);
    EXPECT_EQ(service.GetNewId(), 4);
    EXPECT_EQ(service.GetNewId(), 9);
    EXPECT_EQ(service.ids, (std::vector<std::int32_t>{8, 7, 4, 9}));

    service.Initialize({2});  // the maximum is kept
    EXPECT_EQ(service.GetNewId(), 10);
}

TEST(IdsServiceTest, FreeingAnIdTwiceOrOneNeverHandedOutDoesNotDuplicateIt) {
    IdsService service;
    service.Initialize({});
    const int id = service.GetNewId();
    service.FreeId(id);
    service.FreeId(id);
    service.FreeId(42);
    EXPECT_EQ(service.GetNewId(), id);
    EXPECT_NE(service.GetNewId(), id);
}

TEST(DictionaryTest, TryGetValueAnswersTheDefaultForMissingKeys) {
    const std::map<std::string, int> prices{{"neon", 300}};
    EXPECT_EQ(DictionaryExtension::TryGetValue(prices, "neon"), 300);
    EXPECT_EQ(DictionaryExtension::TryGetValue(prices, "wood"), 0);
}

TEST(DictionaryTest, ListConversionsKeepOrderSkipMissingAndLetTheFirstKeyWin) {
    const std::map<int, std::string> dictionary{{1, "one"}, {2, "two"}, {3, "three"}};
    std::vector<int> keys{9};
    std::vector<std::string> values{"stale"};
    DictionaryListConverter::DictionaryToList(keys, values, dictionary);
    EXPECT_EQ(keys, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(values, (std::vector<std::string>{"one", "two", "three"}));

    DictionaryListConverter::DictionaryToListWithKeysAtList(std::vector<int>{3, 5, 1}, values,
                                                            dictionary);
    EXPECT_EQ(values, (std::vector<std::string>{"three", "one"}));

    std::map<int, std::string> rebuilt{{8, "gone"}};
    DictionaryListConverter::ListToDictionary(std::vector<int>{4, 5, 4, 6},
                                              std::vector<std::string>{"a", "b", "c"}, rebuilt);
    EXPECT_EQ(rebuilt, (std::map<int, std::string>{{4, "a"}, {5, "b"}, {6, ""}}));
}

TEST(MultiKeyDictionaryTest, ReadingAFirstKeyCreatesItsInnerDictionary) {
    MultiKeyDictionary<std::string, int, float> table;
    EXPECT_FALSE(table.ContainsKey("theme", 1));
    EXPECT_FALSE(table.ContainsKey("theme"));
    table["theme"];
    EXPECT_TRUE(table.ContainsKey("theme"));
    EXPECT_FALSE(table.ContainsKey("theme", 1));
    table["theme"][1] = 0.5f;
    EXPECT_TRUE(table.ContainsKey("theme", 1));
    EXPECT_FALSE(table.ContainsKey("skin", 1));
}

}  // namespace

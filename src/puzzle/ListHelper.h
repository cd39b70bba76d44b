// Random picks, shuffles and copies over lists. An absent list is a null shared pointer. The picks
// draw from the cosmetic stream unless handed a stream (a deal hands its own).
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "puzzle/Random.h"

template <class T>
using ListPtr = std::shared_ptr<std::vector<T>>;

namespace ListHelperDetail {

// Elements may be held by value or through a pointer; either way the member is reached.
template <class T>
decltype(auto) Deref(const T& item) {
    if constexpr (std::is_pointer_v<T> || requires {
                      item.get();
                      *item;
                  }) {
        return *item;
    } else {
        return (item);
    }
}

inline std::int32_t DrawIndex(std::size_t count, RandomStream& stream) {
    if (count == 0) throw std::out_of_range("");
    return stream.Range(0, static_cast<std::int32_t>(count));
}

}  // namespace ListHelperDetail

// The picks of GetRandomItems, drawn one by one as the sequence is advanced. Single pass; the
// list must outlive it. Errors are raised when the sequence is first advanced (begin()).
template <class T>
class RandomItemsSequence {
public:
    class Iterator {
    public:
        using iterator_category = std::input_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        using pointer = const T*;
        using reference = const T&;

        Iterator() = default;
        explicit Iterator(RandomItemsSequence* owner) : sequence(owner) {}

        reference operator*() const { return sequence->Current(); }
        pointer operator->() const { return &sequence->Current(); }
        Iterator& operator++() {
            if (!sequence->Advance()) sequence = nullptr;
            return *this;
        }
        void operator++(int) { ++*this; }
        bool operator==(const Iterator& other) const { return sequence == other.sequence; }

    private:
        RandomItemsSequence* sequence = nullptr;
    };

    RandomItemsSequence(const std::vector<T>* list, std::int32_t count, RandomStream& from)
        : ts(list), total(count), stream(&from) {}

    Iterator begin() {
        if (started) throw std::logic_error("");  // single pass
        started = true;
        if (ts == nullptr) throw std::invalid_argument("");
        if (total < 0 || static_cast<std::size_t>(total) > ts->size()) throw std::out_of_range("");
        if (total == 0) return end();
        interval = static_cast<std::int32_t>(ts->size()) / total;
        Draw();
        return Iterator(this);
    }
    Iterator end() { return Iterator(); }

    // Draws the rest and collects them in order.
    std::vector<T> ToVector() {
        std::vector<T> items;
        for (const T& item : *this) items.push_back(item);
        return items;
    }

private:
    const T& Current() const { return (*ts)[static_cast<std::size_t>(position)]; }

    bool Advance() {
        if (++index >= total) return false;
        Draw();
        return true;
    }

    void Draw() {
        const std::int32_t start = segmentEnd;
        segmentEnd = index == total - 1 ? static_cast<std::int32_t>(ts->size()) : start + interval;
        position = stream->Range(start, segmentEnd);
    }

    const std::vector<T>* ts;
    std::int32_t total;
    RandomStream* stream;
    std::int32_t interval = 0;
    std::int32_t index = 0;
    std::int32_t segmentEnd = 0;
    std::int32_t position = 0;
    bool started = false;
};

class ListHelper {
public:
    // An element at a random position; the list keeps it. Works on lists and arrays.
    template <class Container>
    static decltype(auto) GetRandomItem(Container& items) {
        return GetRandomItem(items, Random::Streams().cosmetic);
    }
    template <class Container>
    static decltype(auto) GetRandomItem(Container& items, RandomStream& stream) {
        return items[static_cast<std::size_t>(
            ListHelperDetail::DrawIndex(std::size(items), stream))];
    }

    // An element at a random position, removed from the list (the rest keep their order).
    template <class T>
    static T TakeRandomItem(std::vector<T>& items) {
        return TakeRandomItem(items, Random::Streams().cosmetic);
    }
    template <class T>
    static T TakeRandomItem(std::vector<T>& items, RandomStream& stream) {
        const auto at = static_cast<std::size_t>(ListHelperDetail::DrawIndex(items.size(), stream));
        T item = std::move(items[at]);
        items.erase(items.begin() + static_cast<std::ptrdiff_t>(at));
        return item;
    }

    // count distinct elements, one from each of count equal segments, in ascending position.
    template <class T>
    static RandomItemsSequence<T> GetRandomItems(const std::vector<T>& ts, std::int32_t count) {
        return RandomItemsSequence<T>(&ts, count, Random::Streams().cosmetic);
    }
    template <class T>
    static RandomItemsSequence<T> GetRandomItems(const std::vector<T>& ts, std::int32_t count,
                                                 RandomStream& stream) {
        return RandomItemsSequence<T>(&ts, count, stream);
    }
    template <class T>
    static RandomItemsSequence<T> GetRandomItems(const ListPtr<T>& ts, std::int32_t count) {
        return RandomItemsSequence<T>(ts.get(), count, Random::Streams().cosmetic);
    }

    template <class T>
    static void Shuffle(std::vector<T>& items) {
        auto k = static_cast<std::int32_t>(items.size());
        while (k > 1) {
            const std::int32_t j = Random::Range(0, k);
            --k;
            std::swap(items[static_cast<std::size_t>(j)], items[static_cast<std::size_t>(k)]);
        }
    }

    // Shuffles positions startId..endId; every step draws over the whole range.
    template <class T>
    static void Shuffle(std::vector<T>& items, std::int32_t startId, std::int32_t endId) {
        if (endId <= startId) return;
        if (startId < 0 || static_cast<std::size_t>(endId) >= items.size()) {
            throw std::out_of_range("");
        }
        for (std::int32_t i = endId; i > startId; --i) {
            const std::int32_t j = Random::Range(startId, endId + 1);
            std::swap(items[static_cast<std::size_t>(j)], items[static_cast<std::size_t>(i)]);
        }
    }

    // Moves every element of srcList into desList in random order, emptying srcList.
    template <class T>
    static void ShuffleMoveList(const ListPtr<T>& srcList, ListPtr<T>& desList, bool forceNull) {
        if (!PrepareDestination(srcList, desList, forceNull)) return;
        if (srcList == desList) {
            Shuffle(*desList);  // moving a list into itself keeps its elements, reordered
            return;
        }
        while (!srcList->empty()) desList->push_back(TakeRandomItem(*srcList));
    }

    // Copies srcList into desList in order; srcList is left as it is.
    template <class T>
    static void CopyList(const ListPtr<T>& srcList, ListPtr<T>& desList, bool forceNull) {
        if (!PrepareDestination(srcList, desList, forceNull)) return;
        if (srcList == desList) return;  // copying a list onto itself keeps it
        desList->insert(desList->end(), srcList->begin(), srcList->end());
    }

    template <class T>
    static void CorrectNullList(ListPtr<T>& list) {
        if (!list) list = std::make_shared<std::vector<T>>();
    }

    template <class T>
    static bool IsNullOrEmpty(const ListPtr<T>& list) {
        return !list || list->empty();
    }

    // One entry per element under the key the function gives it; a repeated key is an error.
    template <class T, class KeyFunction>
    static auto ToDictionary(const std::vector<T>& items, KeyFunction getObjectUniqueIdFunction) {
        using Key = std::decay_t<std::invoke_result_t<KeyFunction&, const T&>>;
        std::unordered_map<Key, T> dictionary;
        for (const T& item : items) {
            if (!dictionary.emplace(std::invoke(getObjectUniqueIdFunction, item), item).second) {
                throw std::invalid_argument("");
            }
        }
        return dictionary;
    }

    // Keyed by the elements' own Id (IUnique), held by value or through a pointer.
    template <class T>
    static auto ToDictionary(const std::vector<T>& items) {
        return ToDictionary(items,
                            [](const T& item) { return ListHelperDetail::Deref(item).Id(); });
    }

private:
    // Shared start of the moving copies: false when there is nothing to copy from.
    template <class T>
    static bool PrepareDestination(const ListPtr<T>& srcList, ListPtr<T>& desList, bool forceNull) {
        if (!srcList) {
            if (forceNull) {
                desList.reset();
            } else if (desList) {
                desList->clear();
            }
            return false;
        }
        if (srcList == desList) return true;
        if (desList) {
            desList->clear();
        } else {
            desList = std::make_shared<std::vector<T>>();
        }
        return true;
    }
};

// Converts between a dictionary and a pair of parallel key and value lists (as editors store them).
#pragma once

#include <cstddef>
#include <vector>

class DictionaryListConverter {
public:
    // Every entry, in the dictionary's own order.
    template <class K, class V, class Map>
    static void DictionaryToList(std::vector<K>& keys, std::vector<V>& values,
                                 const Map& dictionary) {
        keys.clear();
        values.clear();
        for (const auto& [key, value] : dictionary) {
            keys.push_back(key);
            values.push_back(value);
        }
    }

    // Values of the given keys in their order; keys the dictionary lacks are skipped.
    template <class K, class V, class Map>
    static void DictionaryToListWithKeysAtList(const std::vector<K>& keys, std::vector<V>& values,
                                               const Map& dictionary) {
        values.clear();
        for (const K& key : keys) {
            const auto found = dictionary.find(key);
            if (found != dictionary.end()) values.push_back(found->second);
        }
    }

    // Pairs keys with values by position; the first of a repeated key wins, missing values are
    // the default.
    template <class K, class V, class Map>
    static void ListToDictionary(const std::vector<K>& keys, const std::vector<V>& values,
                                 Map& dictionary) {
        dictionary.clear();
        for (std::size_t i = 0; i < keys.size(); ++i) {
            if (dictionary.find(keys[i]) != dictionary.end()) continue;
            dictionary.emplace(keys[i],
                               i < values.size() ? values[i] : typename Map::mapped_type{});
        }
    }
};

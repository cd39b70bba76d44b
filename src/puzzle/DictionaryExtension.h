// Dictionary reads that answer the value type's default for a missing key.
#pragma once

class DictionaryExtension {
public:
    template <class Map, class Key>
    static typename Map::mapped_type TryGetValue(const Map& dictionary, const Key& key) {
        const auto found = dictionary.find(key);
        if (found == dictionary.end()) return typename Map::mapped_type{};
        return found->second;
    }
};

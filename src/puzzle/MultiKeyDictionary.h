// A two-level lookup: first key to a dictionary from second key to value.
#pragma once

#include <unordered_map>

template <class T1, class T2, class T3>
class MultiKeyDictionary {
public:
    using Inner = std::unordered_map<T2, T3>;

    // The inner dictionary of key1, created empty when absent.
    Inner& operator[](const T1& key1) { return entries[key1]; }

    bool ContainsKey(const T1& key1) const { return entries.find(key1) != entries.end(); }
    bool ContainsKey(const T1& key1, const T2& key2) const {
        const auto found = entries.find(key1);
        return found != entries.end() && found->second.find(key2) != found->second.end();
    }

    std::unordered_map<T1, Inner>& Entries() { return entries; }
    const std::unordered_map<T1, Inner>& Entries() const { return entries; }

private:
    std::unordered_map<T1, Inner> entries;
};

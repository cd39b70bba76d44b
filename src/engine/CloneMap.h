// Pairs each original object and component of a copied template with its copy, so a copied
// component can point at its own copy's parts instead of the template's.
#pragma once

#include <unordered_map>

class CloneMap {
public:
    void Add(const void* original, void* copy) { map_[original] = copy; }
    // The copy of original when it was part of the template; otherwise original itself.
    template <typename T>
    T* Remap(T* original) const {
        auto it = map_.find(original);
        return it == map_.end() ? original : static_cast<T*>(it->second);
    }

private:
    std::unordered_map<const void*, void*> map_;
};

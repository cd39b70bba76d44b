// Builds a dictionary from the keyed components found at and under a scene object.
#pragma once

#include <map>
#include <sstream>
#include <stdexcept>

#include "engine/GameObject.h"
#include "puzzle/IDictionaryValue.h"

class DictionaryBuilder {
public:
    // Every V at or under root (inactive objects included) that is an IDictionaryValue<U>, keyed
    // by its DictionaryKey. A repeated key throws "Key {key} is duplicated".
    template <typename U, typename V>
    static std::map<U, V*> GetDictionary(const GameObject& root) {
        std::map<U, V*> dictionary;
        Collect<U, V>(root, dictionary);
        return dictionary;
    }

private:
    template <typename U, typename V>
    static void Collect(const GameObject& object, std::map<U, V*>& dictionary) {
        for (const auto& component : object.Components()) {
            auto* value = dynamic_cast<V*>(component.get());
            auto* keyed = dynamic_cast<const IDictionaryValue<U>*>(component.get());
            if (!value || !keyed) continue;
            const U key = keyed->DictionaryKey();
            if (!dictionary.emplace(key, value).second) {
                std::ostringstream text;
                text << "Key " << key << " is duplicated";
                throw std::invalid_argument(text.str());
            }
        }
        for (const GameObject* child : object.children()) Collect<U, V>(*child, dictionary);
    }
};

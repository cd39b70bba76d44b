// A component that registers itself in a dictionary under its own key.
#pragma once

template <class T>
class IDictionaryValue {
public:
    virtual ~IDictionaryValue() = default;
    virtual T DictionaryKey() const = 0;
};

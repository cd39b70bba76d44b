// An element that carries its own dictionary key.
#pragma once

template <class T>
class IUnique {
public:
    virtual ~IUnique() = default;
    virtual T Id() const = 0;
};

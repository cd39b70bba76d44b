// Anything that can take part in a weighted pick.
#pragma once

class IWeighted {
public:
    virtual ~IWeighted() = default;
    virtual float Weight() const = 0;
};

// The sink a backend draws each frame's draw list with.
#pragma once

class DrawList;

class IRenderer {
public:
    virtual ~IRenderer() = default;
    virtual void Render(const DrawList& list) = 0;
    virtual int ScreenWidth() const = 0;
    virtual int ScreenHeight() const = 0;
};

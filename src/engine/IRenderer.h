// The sink a backend draws each frame's draw list with.
#pragma once

class DrawList;

class IRenderer {
public:
    virtual ~IRenderer() = default;
    virtual void Render(const DrawList& list) = 0;
    // A backend that shows nothing (a bot, a server) says so: the engine then builds no draw
    // list for it and skips Render.
    virtual bool Draws() const { return true; }
    virtual int ScreenWidth() const = 0;
    virtual int ScreenHeight() const = 0;
};

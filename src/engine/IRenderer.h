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
    // True once when the picture on screen was lost or no longer fits (resized, uncovered, a
    // lost device): the next frame is drawn even when its list is the one shown.
    virtual bool TakeRedrawRequest() { return false; }
    virtual int ScreenWidth() const = 0;
    virtual int ScreenHeight() const = 0;
};

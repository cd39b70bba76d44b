// The software renderer's cheap way to draw a frame, beside the thin renderer (SdlRenderer) and
// optional: plain-colour items become shapes (SdlShape) that are filled straight into the window's
// surface (SdlCanvas), opaque rectangles without blending; invisible triangles and items off
// screen are skipped; nothing under an opaque item that hides the whole screen is drawn (nor the
// screen cleared); translucent shapes that stay put are copied from pictures (SdlShapeCache).
// Textured items and texts are handed back to the thin renderer, in their place in the order.
#pragma once

#include <SDL.h>

#include <cstddef>
#include <vector>

#include "engine/DrawList.h"
#include "platform/sdl/SdlCanvas.h"
#include "platform/sdl/SdlShape.h"
#include "platform/sdl/SdlShapeCache.h"

class SdlRenderer;

class SdlSoftwarePath {
public:
    // The shape pictures may hold this many screens' worth of pixels.
    static constexpr std::size_t kScreensOfPictures = 3;

    explicit SdlSoftwarePath(SDL_Renderer& renderer) : renderer_(&renderer), shapes_(renderer) {}

    // Draws `items` (lowest sorting order first) onto `canvas`, width x height pixels, cleared
    // to `background` unless an item hides it all; `thin` maps items to pixels and draws the rest.
    void Draw(const std::vector<const DrawItem*>& items, SdlRenderer& thin, int width, int height,
              SDL_Color background, const SdlCanvas& canvas);

    const SdlShapeCache& Shapes() const { return shapes_; }
    // Forgets every picture (the drawing path changed).
    void Clear() { shapes_.Clear(); }

private:
    void DrawShape(const SdlShape& shape, SdlRenderer& thin, int width, int height,
                   const SdlCanvas& canvas);

    SDL_Renderer* renderer_;
    SdlShapeCache shapes_;
    // Per-frame scratch, kept to save allocations.
    std::vector<SDL_Vertex> vertices_;
    std::vector<SdlShape> compiled_;
    std::vector<bool> coloured_;
};

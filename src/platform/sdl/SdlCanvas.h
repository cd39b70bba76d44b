// Direct pixel work on the window surface SDL's software renderer draws on, for the three things
// SDL's own routines do slowly: filling a rectangle, blending a colour over one, and laying a
// picture with per-pixel alpha over them. The arithmetic is SDL's (its blended fill, its x86
// blitter), so a pixel does not depend on which of the two drew it. Queued SDL drawing is
// flushed first.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <optional>

class SdlCanvas {
public:
    // The surface the renderer draws on when it is the window's, width x height pixels, in a
    // format this writes (32-bit RGB with or without alpha); none otherwise.
    static std::optional<SdlCanvas> Of(SDL_Renderer& renderer, int width, int height);

    // Each clips to the surface. Fill replaces; BlendFill blends the colour by its alpha as SDL
    // fills a rectangle, BlendCopy as SDL copies a picture of that colour (or fills triangles).
    void Fill(SDL_Rect rect, SDL_Color color) const;
    void BlendFill(SDL_Rect rect, SDL_Color color) const;
    void BlendCopy(SDL_Rect rect, SDL_Color color) const;
    // Lays `width` x `height` ARGB pixels premultiplied by their alpha (rows `width` apart) over
    // the surface with their top-left at `at`.
    void Blend(const std::uint32_t* argb, int width, int height, SDL_Point at) const;

private:
    SdlCanvas(SDL_Renderer& renderer, SDL_Surface& surface, bool alpha)
        : renderer_(&renderer), surface_(&surface), alpha_(alpha) {}
    // The part of `rect` on the surface; false when none is.
    bool Clip(SDL_Rect& rect) const;
    std::uint32_t* Row(int y) const;

    SDL_Renderer* renderer_;
    SDL_Surface* surface_;
    bool alpha_;  // the surface keeps an alpha channel (ARGB), else it is RGB with a spare byte
};

// Build-time helper: renders the game's SVG icon to a square PNG of the given size, for the
// hicolor icon theme (SDL_image rasterises the SVG, as the game does with its own icons).
// Usage: render-icon IN.svg SIZE OUT.png
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: render-icon IN.svg SIZE OUT.png\n");
        return 2;
    }
    const int size = std::atoi(argv[2]);
    if (size < 16 || size > 1024) {
        std::fprintf(stderr, "render-icon: a size from 16 to 1024, not %s\n", argv[2]);
        return 2;
    }
    SDL_RWops* in = SDL_RWFromFile(argv[1], "rb");
    SDL_Surface* icon = in ? IMG_LoadSizedSVG_RW(in, size, size) : nullptr;
    if (in) SDL_RWclose(in);
    if (!icon || IMG_SavePNG(icon, argv[3]) != 0) {
        std::fprintf(stderr, "render-icon: %s: %s\n", argv[icon ? 3 : 1], SDL_GetError());
        if (icon) SDL_FreeSurface(icon);
        return 1;
    }
    SDL_FreeSurface(icon);
    return 0;
}

// Anti-aliasing for plain-colour triangles: a thin band of triangles along the outline of what
// they cover, fading from the edge's colour to clear, as immediate-mode draw lists do. Both
// drawing paths take the triangles with their band, so they stay alike pixel for pixel.
//
// The outline is every edge that only one triangle of the item has (shared edges lie inside).
// Upright and level edges get no band: SDL fills whole pixels, so they have no steps to smooth,
// and without a band a rectangle stays a rectangle that the canvas fills at full speed.
#pragma once

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <unordered_map>
#include <vector>

class SdlEdgeFringe {
public:
    // The band's width in pixels.
    static constexpr float kWidth = 1.5f;

    // Bands of items left undrawn for this many frames are forgotten.
    static constexpr std::uint64_t kKeepFrames = 30;

    // Appends the band of the first `count` vertices of `vertices` (three a triangle, pixels).
    // Most items come back unchanged frame after frame: their band is kept and copied.
    void Add(std::vector<SDL_Vertex>& vertices, std::size_t count);
    // Ends a frame: forgets the bands of items that have not come back for a while.
    void EndFrame();
    std::size_t KeptBands() const { return kept_.size(); }

private:
    struct KeptBand {
        std::vector<SDL_Vertex> triangles;  // the item's own, to tell a hash's items apart
        std::vector<SDL_Vertex> band;
        std::uint64_t lastUsed = 0;
    };
    void Make(const std::vector<SDL_Vertex>& vertices, std::size_t count,
              std::vector<SDL_Vertex>& band);

    struct Edge {
        std::uint64_t a = 0, b = 0;                    // the ends' keys, lower first
        std::uint32_t from = 0, to = 0, opposite = 0;  // vertex indices
    };
    struct Normal {
        float x = 0, y = 0;
    };
    struct End {
        std::uint64_t key = 0;
        Normal normal;
    };

    // Scratch kept between calls to save allocations.
    std::vector<Edge> edges_;
    std::vector<std::uint32_t> outline_;
    std::vector<End> ends_;
    std::vector<SDL_FPoint> points_;
    std::unordered_map<std::uint64_t, KeptBand> kept_;
    std::uint64_t frame_ = 0;
};

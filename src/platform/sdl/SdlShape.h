// One coloured draw item as SDL's software renderer fills it: whole-pixel triangles, rectangles
// where two neighbouring triangles make an upright one of one colour that SDL itself would fill
// as a rectangle, and pairs of triangles that cover an upright rectangle exactly (filled as that
// rectangle, blended as the triangles would be). Comparing, hashing and filling take an offset,
// so a shape filled into a picture of its own and copied to its place gives the same pixels.
#pragma once

#include <SDL.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

class SdlCanvas;

class SdlShape {
public:
    enum class Kind : std::uint8_t {
        Triangle,  // corners in points
        Rect,      // SDL's own rectangle: top-left corner and size in points[0] and points[1]
        Pair,      // two triangles tiling a rectangle: its corners in points[0] and points[1]
    };
    struct Primitive {
        Kind kind = Kind::Triangle;
        std::array<SDL_Point, 3> points{};
        std::array<SDL_Color, 3> colors{};  // a rectangle's colour in the first
    };

    // Replaces the content with the triangles of `vertices` (three a triangle, in pixels).
    // Triangles with nothing visible (all three corners fully transparent) are left out.
    void Compile(const SDL_Vertex* vertices, std::size_t count);

    bool Empty() const { return primitives_.empty(); }
    std::size_t Size() const { return primitives_.size(); }
    const std::vector<Primitive>& Primitives() const { return primitives_; }
    // Some triangle is translucent: SDL blends each through a scratch surface of its bounds.
    bool TranslucentTriangles() const { return translucentTriangles_; }
    // Some triangle's corners differ in colour (a gradient, opaque or not): SDL shades it pixel
    // by pixel, which costs far more than copying its picture.
    bool GradientTriangles() const { return gradientTriangles_; }
    // The pixels the shape can touch.
    const SDL_Rect& Bounds() const { return bounds_; }
    // Opaque upright rectangles of the shape hide the whole of a width x height screen.
    bool HidesScreen(int width, int height) const;

    // The primitives moved by `shift`, as a picture of the shape holds them.
    SdlShape Shifted(SDL_Point shift) const;
    // This shape moved by `shift` is `other`.
    bool SameAs(const SdlShape& other, SDL_Point shift) const;
    std::uint64_t Hash(SDL_Point shift) const;

    // Fills the primitives moved by `shift`. Blending on: translucent parts blend over what is
    // there and opaque ones replace it (onto a clear picture that leaves it premultiplied by its
    // coverage); blending off: everything replaces what is there. Rectangles go straight to the
    // canvas when there is one (it is the renderer's target).
    void Fill(SDL_Renderer& renderer, const SdlCanvas* canvas, SDL_Point shift, bool blend) const;

private:
    void Add(const Primitive& primitive);

    std::vector<Primitive> primitives_;
    SDL_Rect bounds_{};
    bool translucentTriangles_ = false;
    bool gradientTriangles_ = false;
    mutable std::vector<SDL_Vertex> vertices_;  // scratch for Fill
    mutable std::vector<int> indices_;
};

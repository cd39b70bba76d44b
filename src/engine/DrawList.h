// One frame's drawing: coloured triangles, textured quads and texts, each with a sorting order.
// Views append to it; the backend draws the items lowest order first (ties in append order).
#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "engine/Color.h"
#include "engine/RgbaImage.h"
#include "engine/Vector2.h"

struct DrawVertex {
    Vector2 position;
    Color color;
    Vector2 uv;
    friend bool operator==(const DrawVertex&, const DrawVertex&) = default;
};

// Three vertices per triangle; textureId -1 means plain colour.
struct DrawTriangles {
    std::vector<DrawVertex> vertices;
    int textureId = -1;
    // The backend smooths the outline of plain-colour triangles. Off for shapes cut into pieces
    // whose outline something else draws over (liquid cut to its glass): the seams between the
    // pieces are no outline.
    bool smoothEdges = true;
    friend bool operator==(const DrawTriangles&, const DrawTriangles&) = default;
};

// Corners in order bottom-left, bottom-right, top-right, top-left.
struct DrawQuad {
    std::array<Vector2, 4> corners;
    int textureId = -1;
    Color tint;
    // A picture the quad carries itself (an icon drawn at its size), in place of textureId; the
    // backend keeps one texture per picture while lists show it.
    std::shared_ptr<const RgbaImage> image{};
    friend bool operator==(const DrawQuad&, const DrawQuad&) = default;
};

enum class TextAlign { Left, Center, Right };

// Body: the readable face for sentences; Display: the rounded bold face of titles, numbers and
// buttons.
enum class TextFace { Body, Display };

struct DrawText {
    std::string text;
    Vector2 position;
    float size = 1;
    Color color;
    TextAlign align = TextAlign::Center;
    // More than 0: the text is drawn smaller where it would be wider than this (same space).
    float fitWidth = 0;
    // More than 0 with fitWidth: a text too wide for one line wraps to the width where this
    // height has room for more lines, and shrinks until the lines fit both.
    float fitHeight = 0;
    TextFace face = TextFace::Body;
    // A soft dark halo under the glyphs, so the text reads on any background (the play screen).
    bool shadow = false;
    friend bool operator==(const DrawText&, const DrawText&) = default;
};

// World items use world units; screen items use pixels from the top-left (the UI canvas).
enum class DrawSpace { World, Screen };

struct DrawItem {
    int sortingOrder = 0;
    DrawSpace space = DrawSpace::World;
    std::variant<DrawTriangles, DrawQuad, DrawText> content;
    friend bool operator==(const DrawItem&, const DrawItem&) = default;
};

class DrawList {
public:
    void Add(DrawItem item) { items_.push_back(std::move(item)); }
    void AddTriangles(DrawTriangles triangles, int sortingOrder,
                      DrawSpace space = DrawSpace::World);
    void AddQuad(DrawQuad quad, int sortingOrder, DrawSpace space = DrawSpace::World);
    void AddText(DrawText text, int sortingOrder, DrawSpace space = DrawSpace::Screen);

    const std::vector<DrawItem>& Items() const { return items_; }
    // Items in drawing order: by sorting order, stable.
    std::vector<const DrawItem*> Sorted() const;
    std::size_t Size() const { return items_.size(); }
    void Clear() { items_.clear(); }
    // Item for item, in append order: two equal lists draw the same picture.
    friend bool operator==(const DrawList&, const DrawList&) = default;

private:
    std::vector<DrawItem> items_;
};

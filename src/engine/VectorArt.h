// A designer's vector picture (an icon) read from a small SVG: paths, circles, ellipses,
// rectangles, polygons, polylines and lines, filled and stroked in plain colours, and drawn into
// an RGBA picture with smooth edges at any size. What the reader does not know is an error that
// names the file, so a broken asset stops the game at start.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/Color.h"
#include "engine/RgbaImage.h"
#include "engine/Vector2.h"

class VectorArt {
public:
    // The picture's outlines, each a closed polygon in view-box units, filled by the nonzero rule;
    // a stroke is one shape of its own whose pieces overlap without darkening.
    struct Shape {
        std::vector<std::vector<Vector2>> contours;
        Color color;
        bool union_ = false;  // pieces are unioned (a stroke), not wound together
    };

    // Throws DataFileError naming `source` when the text is no SVG the reader knows.
    static VectorArt Parse(const std::string& text, const std::string& source);
    // Reads and parses a file; a missing or unreadable file is an error naming it.
    static VectorArt Read(const std::filesystem::path& file);

    Vector2 Origin() const { return origin_; }
    Vector2 Size() const { return size_; }
    const std::vector<Shape>& Shapes() const { return shapes_; }

    // The picture fitted into width x height pixels (kept in proportion, centred), transparent
    // around it; "currentColor" parts are white, so a tint colours them.
    RgbaImage Rasterise(int width, int height) const;

private:
    Vector2 origin_;
    Vector2 size_{24, 24};
    std::vector<Shape> shapes_;
};

// The procedural look of each tube skin: its glass silhouette, glass tint and rim colour, read
// from data/skin_art.json and keyed by the skin's picture name; and the silhouette each skin's
// mask cuts the liquid to.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/Color.h"
#include "engine/DataSchema.h"
#include "engine/Vector2.h"

struct SkinShape {
    // Bottom to top: (height fraction, half-width fraction of the skin's width).
    std::vector<Vector2> profile{{0, 1}, {1, 1}};
    float bottomRound = 1;  // 0 a flat bottom, 1 a half-round one
    float rimFlare = 0.1f;  // how far the lip sticks out, fraction of the half width
    Color tint{1, 1, 1, 0.18f};
    Color rim{1, 1, 1, 0.8f};

    // The closed silhouette of a glass of width x height standing on (0, 0), counter-clockwise,
    // starting at the bottom centre.
    std::vector<Vector2> Outline(float width, float height) const;
};

class SkinArt {
public:
    std::map<std::string, SkinShape> shapes;
    std::map<std::string, std::string> masks;  // mask picture -> the silhouette it cuts
    Color fullGlow{1, 0.88f, 0.4f, 1};
    Color tickCircle{0.25f, 0.8f, 0.42f, 1};

    static constexpr std::size_t MaxSkins = 64;
    static constexpr std::size_t MaxProfilePoints = 32;

    // data/skin_art.json: a shape per picture name, and two colours.
    static const DataSchema& Schema();
    // Throws std::runtime_error naming the file when it is missing or malformed.
    static SkinArt Read(const std::filesystem::path& file);
    // The game's art, read once from the data folder. A bad file is remembered, not read again:
    // every call after the first failure throws the same error.
    static const SkinArt& Shared();

    // The shape for a picture name; unknown names get the plain round-bottomed glass.
    const SkinShape& ShapeFor(const std::string& pictureName) const;
    // The silhouette a skin's mask cuts its liquid to; a mask not listed cuts to the skin's own
    // glass (its normal picture).
    const SkinShape& MaskShapeFor(const std::string& maskName,
                                  const std::string& normalPicture) const;

    // The smallest convex polygon around the points, counter-clockwise.
    static std::vector<Vector2> ConvexHull(std::vector<Vector2> points);
};

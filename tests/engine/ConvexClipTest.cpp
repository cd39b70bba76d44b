// Clipping polygons to a convex outline: overlap, containment, disjoint shapes and either winding;
// cutting a polygon that is not convex into convex pieces.
#include "engine/ConvexClip.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

std::vector<Vector2> Square(float x, float y, float size) {
    return {{x, y}, {x + size, y}, {x + size, y + size}, {x, y + size}};
}

std::vector<Vector2> Reversed(std::vector<Vector2> p) {
    std::reverse(p.begin(), p.end());
    return p;
}

struct ClipCase {
    const char* name;
    std::vector<Vector2> subject, clip;
    float area;
};

class Clipping : public ::testing::TestWithParam<ClipCase> {};

TEST_P(Clipping, KeepsExactlyTheOverlap) {
    const std::vector<Vector2> out = ConvexClip::Clip(GetParam().subject, GetParam().clip);
    const float area = out.empty() ? 0.0f : std::fabs(ConvexClip::SignedArea(out));
    EXPECT_NEAR(area, GetParam().area, 1e-5f);
}

// A diamond inscribed in the unit square has half its area.
const std::vector<Vector2> Diamond = {{0.5f, 0}, {1, 0.5f}, {0.5f, 1}, {0, 0.5f}};

INSTANTIATE_TEST_SUITE_P(
    Cases, Clipping,
    ::testing::Values(ClipCase{"Itself", Square(0, 0, 1), Square(0, 0, 1), 1},
                      ClipCase{"HalfOverlap", Square(0, 0, 1), Square(0.5f, 0, 1), 0.5f},
                      ClipCase{"CornerOverlap", Square(0, 0, 2), Square(1, 1, 2), 1},
                      ClipCase{"Disjoint", Square(0, 0, 1), Square(3, 3, 1), 0},
                      ClipCase{"ClockwiseClip", Square(0, 0, 1), Reversed(Square(0.5f, 0, 1)),
                               0.5f},
                      ClipCase{"InsideRotatedClip", Square(0, 0, 1), Diamond, 0.5f},
                      ClipCase{"SubjectInsideClip", Square(1, 1, 1), Square(0, 0, 4), 1},
                      ClipCase{"DegenerateClip", Square(0, 0, 1), {{0, 0}, {1, 1}}, 0}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(Clipping, KeepsEveryPointInsideTheClip) {
    const std::vector<Vector2> out = ConvexClip::Clip(Square(-1, -1, 3), Diamond);
    ASSERT_FALSE(out.empty());
    for (Vector2 p : out) EXPECT_LE(std::fabs(p.x - 0.5f) + std::fabs(p.y - 0.5f), 0.5f + 1e-5f);
}

// Cutting a simple polygon into convex pieces: every piece convex, together covering exactly the
// polygon, no two overlapping.
bool InsidePolygon(Vector2 p, const std::vector<Vector2>& polygon) {
    bool inside = false;
    for (std::size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
        const Vector2 a = polygon[i], b = polygon[j];
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
            inside = !inside;
    }
    return inside;
}

float DistanceToOutline(Vector2 p, const std::vector<Vector2>& polygon) {
    float best = 1e9f;
    for (std::size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
        const Vector2 a = polygon[j], d = polygon[i] - polygon[j];
        const float length2 = d.x * d.x + d.y * d.y;
        const float t =
            length2 > 0 ? std::clamp(((p.x - a.x) * d.x + (p.y - a.y) * d.y) / length2, 0.0f, 1.0f)
                        : 0.0f;
        const Vector2 q{a.x + d.x * t - p.x, a.y + d.y * t - p.y};
        best = std::min(best, std::sqrt(q.x * q.x + q.y * q.y));
    }
    return best;
}

struct PiecesCase {
    const char* name;
    std::vector<Vector2> polygon;
    std::size_t maxPieces;
};

class ConvexPieces : public ::testing::TestWithParam<PiecesCase> {};

TEST_P(ConvexPieces, CoverThePolygonExactlyWithConvexPieces) {
    const std::vector<Vector2>& polygon = GetParam().polygon;
    const auto pieces = ConvexClip::ConvexPieces(polygon);
    ASSERT_FALSE(pieces.empty());
    EXPECT_LE(pieces.size(), GetParam().maxPieces);
    float area = 0;
    for (const auto& piece : pieces) {
        EXPECT_TRUE(ConvexClip::IsConvex(piece));
        EXPECT_GT(ConvexClip::SignedArea(piece), 0) << "counter-clockwise";
        area += ConvexClip::SignedArea(piece);
    }
    EXPECT_NEAR(area, std::fabs(ConvexClip::SignedArea(polygon)), 1e-4f);
    // Points away from every edge lie in exactly one piece when inside, in none when outside.
    for (float x = -3; x <= 3; x += 0.07f) {
        for (float y = -1; y <= 5; y += 0.07f) {
            const Vector2 p{x, y};
            if (DistanceToOutline(p, polygon) < 1e-3f) continue;
            int holding = 0;
            for (const auto& piece : pieces) {
                bool within = true;
                for (std::size_t i = 0; i < piece.size() && within; ++i) {
                    const Vector2 a = piece[i], b = piece[(i + 1) % piece.size()];
                    within = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x) > 0;
                }
                holding += within ? 1 : 0;
            }
            ASSERT_EQ(holding, InsidePolygon(p, polygon) ? 1 : 0) << p.x << ", " << p.y;
        }
    }
}

// A bottle: a wide body, shoulders, a narrow neck; drawn clockwise.
const std::vector<Vector2> Bottle = Reversed(
    {{-1, 0}, {1, 0}, {1, 2}, {0.4f, 2.6f}, {0.4f, 4}, {-0.4f, 4}, {-0.4f, 2.6f}, {-1, 2}});
// A comb of three teeth, with points on its straight runs.
const std::vector<Vector2> Comb = {{-2, 0},    {0, 0},     {2, 0},     {2, 3},      {1.5f, 3},
                                   {1.5f, 1},  {0.25f, 1}, {0.25f, 3}, {-0.25f, 3}, {-0.25f, 1},
                                   {-1.5f, 1}, {-1.5f, 3}, {-2, 3},    {-2, 1.5f}};

INSTANTIATE_TEST_SUITE_P(
    Cases, ConvexPieces,
    ::testing::Values(PiecesCase{"ConvexIsWhole", Square(-1, 0, 2), 1},
                      PiecesCase{"Bottle", Bottle, 3},
                      PiecesCase{"LShape", {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 3}, {0, 3}}, 2},
                      PiecesCase{"Comb", Comb, 6}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(ConvexPiecesOfBadOutlines, ACrossingOutlineGivesItsHullAndTooFewPointsNothing) {
    // A five-pointed star drawn in one stroke crosses itself.
    std::vector<Vector2> star;
    for (int i = 0; i < 5; ++i) {
        const float a = 1.5708f + static_cast<float>(i) * 2 * 2.51327f;
        star.push_back({std::cos(a), std::sin(a)});
    }
    const auto pieces = ConvexClip::ConvexPieces(star);
    ASSERT_EQ(pieces.size(), 1u);
    for (const Vector2 p : star) EXPECT_LT(DistanceToOutline(p, pieces[0]), 1e-4f);
    EXPECT_TRUE(ConvexClip::ConvexPieces({{0, 0}, {1, 1}}).empty());
    EXPECT_TRUE(ConvexClip::ConvexPieces({{0, 0}, {1, 1}, {2, 2}}).empty()) << "all on a line";
}

}  // namespace

// Clipping polygons to a convex outline: overlap, containment, disjoint shapes and either winding.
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

}  // namespace

#include "engine/ConvexClip.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>

namespace {
float Cross(Vector2 a, Vector2 b, Vector2 p) {
    return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
}

Vector2 Intersect(Vector2 p, Vector2 q, Vector2 a, Vector2 b) {
    const float dp = Cross(a, b, p);
    const float dq = Cross(a, b, q);
    const float t = dp / (dp - dq);
    return {p.x + (q.x - p.x) * t, p.y + (q.y - p.y) * t};
}

// Below this a turn counts as straight: outlines come from float maths on small shapes.
float Tolerance(const std::vector<Vector2>& polygon) {
    float extent = 0;
    for (const Vector2 p : polygon) extent = std::max({extent, std::fabs(p.x), std::fabs(p.y)});
    return 1e-6f * std::max(extent * extent, 1e-6f);
}

// Counter-clockwise, without repeated points and without points on a straight run.
std::vector<Vector2> Cleaned(std::vector<Vector2> polygon) {
    if (ConvexClip::SignedArea(polygon) < 0) std::reverse(polygon.begin(), polygon.end());
    const float eps = Tolerance(polygon);
    bool changed = true;
    while (changed && polygon.size() >= 3) {
        changed = false;
        for (std::size_t i = 0; i < polygon.size() && polygon.size() >= 3; ++i) {
            const Vector2 prev = polygon[(i + polygon.size() - 1) % polygon.size()];
            const Vector2 next = polygon[(i + 1) % polygon.size()];
            if (std::fabs(Cross(prev, polygon[i], next)) <= eps) {
                polygon.erase(polygon.begin() + static_cast<std::ptrdiff_t>(i));
                changed = true;
                --i;
            }
        }
    }
    return polygon;
}

bool InTriangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c, float eps) {
    return Cross(a, b, p) >= -eps && Cross(b, c, p) >= -eps && Cross(c, a, p) >= -eps;
}

// Ear clipping of a counter-clockwise simple polygon; false when no ear can be found (the
// polygon is not simple).
bool Triangulate(const std::vector<Vector2>& polygon, std::vector<std::vector<int>>& triangles) {
    const float eps = Tolerance(polygon);
    std::vector<int> left(polygon.size());
    for (std::size_t i = 0; i < left.size(); ++i) left[i] = static_cast<int>(i);
    while (left.size() > 3) {
        bool clipped = false;
        for (std::size_t i = 0; i < left.size() && !clipped; ++i) {
            const int ia = left[(i + left.size() - 1) % left.size()];
            const int ib = left[i];
            const int ic = left[(i + 1) % left.size()];
            const Vector2 a = polygon[static_cast<std::size_t>(ia)];
            const Vector2 b = polygon[static_cast<std::size_t>(ib)];
            const Vector2 c = polygon[static_cast<std::size_t>(ic)];
            if (Cross(a, b, c) <= eps) continue;  // a reflex corner is no ear
            bool empty = true;
            for (const int other : left) {
                if (other == ia || other == ib || other == ic) continue;
                const Vector2 p = polygon[static_cast<std::size_t>(other)];
                // A point on the ear's edge blocks it too, unless it is one of its corners.
                if (InTriangle(p, a, b, c, eps) && !(p == a || p == b || p == c)) {
                    empty = false;
                    break;
                }
            }
            if (!empty) continue;
            triangles.push_back({ia, ib, ic});
            left.erase(left.begin() + static_cast<std::ptrdiff_t>(i));
            clipped = true;
        }
        if (!clipped) return false;
    }
    triangles.push_back(left);
    return true;
}

bool ConvexIndices(const std::vector<Vector2>& polygon, const std::vector<int>& piece, float eps) {
    for (std::size_t i = 0; i < piece.size(); ++i) {
        const Vector2 a = polygon[static_cast<std::size_t>(piece[i])];
        const Vector2 b = polygon[static_cast<std::size_t>(piece[(i + 1) % piece.size()])];
        const Vector2 c = polygon[static_cast<std::size_t>(piece[(i + 2) % piece.size()])];
        if (Cross(a, b, c) < -eps) return false;
    }
    return true;
}

// Joins two counter-clockwise pieces across a shared edge (a, b) of the first, (b, a) of the
// second; empty when they share no edge.
std::vector<int> Joined(const std::vector<int>& p, const std::vector<int>& q) {
    for (std::size_t i = 0; i < p.size(); ++i) {
        const int a = p[i];
        const int b = p[(i + 1) % p.size()];
        for (std::size_t j = 0; j < q.size(); ++j) {
            if (q[j] != b || q[(j + 1) % q.size()] != a) continue;
            std::vector<int> out;
            // p from b round to a, then q's points between a and b.
            for (std::size_t k = 0; k < p.size(); ++k) out.push_back(p[(i + 1 + k) % p.size()]);
            for (std::size_t k = 2; k < q.size(); ++k) out.push_back(q[(j + k) % q.size()]);
            return out;
        }
    }
    return {};
}
}  // namespace

float ConvexClip::SignedArea(const std::vector<Vector2>& polygon) {
    float twice = 0;
    for (std::size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++)
        twice += polygon[j].x * polygon[i].y - polygon[i].x * polygon[j].y;
    return twice / 2;
}

std::vector<Vector2> ConvexClip::Clip(const std::vector<Vector2>& subject,
                                      const std::vector<Vector2>& clip) {
    if (subject.size() < 3 || clip.size() < 3) return {};
    // Inside means left of every edge of a counter-clockwise outline.
    const float orientation = SignedArea(clip) >= 0 ? 1.0f : -1.0f;
    std::vector<Vector2> output = subject;
    std::vector<Vector2> input;
    for (std::size_t e = 0; e < clip.size() && !output.empty(); ++e) {
        const Vector2 a = clip[e];
        const Vector2 b = clip[(e + 1) % clip.size()];
        input.swap(output);
        output.clear();
        for (std::size_t i = 0; i < input.size(); ++i) {
            const Vector2 p = input[i];
            const Vector2 q = input[(i + 1) % input.size()];
            const bool pIn = Cross(a, b, p) * orientation >= 0;
            const bool qIn = Cross(a, b, q) * orientation >= 0;
            if (pIn) output.push_back(p);
            if (pIn != qIn) output.push_back(Intersect(p, q, a, b));
        }
    }
    if (output.size() < 3) output.clear();
    return output;
}

bool ConvexClip::IsConvex(const std::vector<Vector2>& polygon) {
    if (polygon.size() < 3) return false;
    const float orientation = SignedArea(polygon) >= 0 ? 1.0f : -1.0f;
    const float eps = Tolerance(polygon);
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const Vector2 a = polygon[i];
        const Vector2 b = polygon[(i + 1) % polygon.size()];
        const Vector2 c = polygon[(i + 2) % polygon.size()];
        if (Cross(a, b, c) * orientation < -eps) return false;
    }
    return true;
}

std::vector<std::vector<Vector2>> ConvexClip::ConvexPieces(const std::vector<Vector2>& polygon) {
    const std::vector<Vector2> outline = Cleaned(polygon);
    if (outline.size() < 3) return {};
    if (IsConvex(outline)) {
        // Turning one way all round is not enough: a star crosses itself and turns twice.
        const std::vector<Vector2> hull = ConvexHull(outline);
        const float area = SignedArea(outline);
        if (std::fabs(SignedArea(hull) - area) <= 1e-4f * std::fabs(area)) return {outline};
        return {hull};
    }
    std::vector<std::vector<int>> pieces;
    if (!Triangulate(outline, pieces)) return {ConvexHull(outline)};
    // Hertel-Mehlhorn: drop every diagonal whose removal leaves a convex piece.
    const float eps = Tolerance(outline);
    for (bool merged = true; merged;) {
        merged = false;
        for (std::size_t i = 0; i < pieces.size() && !merged; ++i) {
            for (std::size_t j = i + 1; j < pieces.size() && !merged; ++j) {
                std::vector<int> joined = Joined(pieces[i], pieces[j]);
                if (joined.empty() || !ConvexIndices(outline, joined, eps)) continue;
                pieces[i] = std::move(joined);
                pieces.erase(pieces.begin() + static_cast<std::ptrdiff_t>(j));
                merged = true;
            }
        }
    }
    std::vector<std::vector<Vector2>> out;
    out.reserve(pieces.size());
    for (const auto& piece : pieces) {
        std::vector<Vector2> points;
        points.reserve(piece.size());
        for (const int index : piece) points.push_back(outline[static_cast<std::size_t>(index)]);
        out.push_back(std::move(points));
    }
    return out;
}

std::vector<Vector2> ConvexClip::ConvexHull(std::vector<Vector2> points) {
    std::sort(points.begin(), points.end(),
              [](Vector2 a, Vector2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    if (points.size() < 3) return points;
    const auto cross = [](Vector2 o, Vector2 a, Vector2 b) {
        return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
    };
    std::vector<Vector2> hull(points.size() * 2);
    std::size_t k = 0;
    for (const Vector2 p : points) {
        while (k >= 2 && cross(hull[k - 2], hull[k - 1], p) <= 0) --k;
        hull[k++] = p;
    }
    for (std::size_t i = points.size() - 1, lower = k + 1; i-- > 0;) {
        while (k >= lower && cross(hull[k - 2], hull[k - 1], points[i]) <= 0) --k;
        hull[k++] = points[i];
    }
    hull.resize(k - 1);
    return hull;
}

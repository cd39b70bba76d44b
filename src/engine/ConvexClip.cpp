#include "engine/ConvexClip.h"

#include <cstddef>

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

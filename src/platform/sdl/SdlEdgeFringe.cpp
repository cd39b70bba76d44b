#include "platform/sdl/SdlEdgeFringe.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

std::uint64_t Key(SDL_FPoint p) {
    // -0 and 0 are one place.
    const float x = p.x == 0 ? 0.0f : p.x;
    const float y = p.y == 0 ? 0.0f : p.y;
    // memcpy, not std::bit_cast: the browser build's library has no bit_cast.
    std::uint32_t bx = 0, by = 0;
    std::memcpy(&bx, &x, sizeof bx);
    std::memcpy(&by, &y, sizeof by);
    return static_cast<std::uint64_t>(bx) << 32 | by;
}

// Far enough off screen for anything, as SdlShape keeps it.
constexpr float kLimit = 1 << 20;

bool Finite(SDL_FPoint p) {
    return std::isfinite(p.x) && std::isfinite(p.y);
}

}  // namespace

void SdlEdgeFringe::Add(std::vector<SDL_Vertex>& vertices, std::size_t count) {
    count -= count % 3;
    if (count == 0) return;
    // The hash of the item's bytes: positions, colours and texture corners, 20 bytes a vertex.
    static_assert(sizeof(SDL_Vertex) % 4 == 0);
    const std::size_t words = count * sizeof(SDL_Vertex) / 4;
    std::uint64_t hash = 0x9E3779B97F4A7C15ull ^ count;
    for (std::size_t i = 0; i < words; ++i) {
        std::uint32_t word = 0;
        std::memcpy(&word, reinterpret_cast<const char*>(vertices.data()) + i * 4, 4);
        hash = (hash ^ word) * 0xFF51AFD7ED558CCDull;
        hash ^= hash >> 29;
    }
    KeptBand& kept = kept_[hash];
    const bool same =
        kept.triangles.size() == count &&
        std::memcmp(kept.triangles.data(), vertices.data(), count * sizeof(SDL_Vertex)) == 0;
    if (!same) {
        kept.triangles.assign(vertices.begin(), vertices.begin() + static_cast<long>(count));
        Make(vertices, count, kept.band);
    }
    kept.lastUsed = frame_;
    vertices.insert(vertices.end(), kept.band.begin(), kept.band.end());
}

void SdlEdgeFringe::EndFrame() {
    ++frame_;
    std::erase_if(
        kept_, [this](const auto& entry) { return frame_ - entry.second.lastUsed > kKeepFrames; });
}

void SdlEdgeFringe::Make(const std::vector<SDL_Vertex>& vertices, std::size_t count,
                         std::vector<SDL_Vertex>& band) {
    band.clear();
    // SDL fills triangles between whole-pixel corners (their fraction dropped): the band is laid
    // out from those, so it meets the item's edge exactly and, wider than that rounding can
    // shift a corner, never folds over onto the item.
    points_.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        const SDL_FPoint p = vertices[i].position;
        points_[i] = Finite(p) ? SDL_FPoint{std::trunc(std::clamp(p.x, -kLimit, kLimit)),
                                            std::trunc(std::clamp(p.y, -kLimit, kLimit))}
                               : p;
    }
    edges_.clear();
    for (std::size_t t = 0; t < count; t += 3) {
        const SDL_FPoint p0 = points_[t], p1 = points_[t + 1], p2 = points_[t + 2];
        if (!Finite(p0) || !Finite(p1) || !Finite(p2)) continue;
        const float area = (p1.x - p0.x) * (p2.y - p0.y) - (p1.y - p0.y) * (p2.x - p0.x);
        if (std::abs(area) < 1e-4f) continue;  // a sliver has no inside to fringe
        const auto add = [&](std::size_t i, std::size_t j, std::size_t k) {
            // Upright and level edges get no band, shared or not.
            const SDL_FPoint pi = points_[i], pj = points_[j];
            if (pi.x == pj.x || pi.y == pj.y) return;
            std::uint64_t a = Key(pi), b = Key(pj);
            if (b < a) std::swap(a, b);
            edges_.push_back({a, b, static_cast<std::uint32_t>(i), static_cast<std::uint32_t>(j),
                              static_cast<std::uint32_t>(k)});
        };
        add(t, t + 1, t + 2);
        add(t + 1, t + 2, t);
        add(t + 2, t, t + 1);
    }
    if (edges_.empty()) return;
    std::sort(edges_.begin(), edges_.end(),
              [](const Edge& l, const Edge& r) { return l.a != r.a ? l.a < r.a : l.b < r.b; });

    // The outline: edges no other triangle shares.
    outline_.clear();
    for (std::size_t i = 0; i < edges_.size();) {
        std::size_t j = i + 1;
        while (j < edges_.size() && edges_[j].a == edges_[i].a && edges_[j].b == edges_[i].b) ++j;
        if (j == i + 1) {
            outline_.push_back(static_cast<std::uint32_t>(i));
        }
        i = j;
    }
    // Each end moves out along the mean of its edges' outward normals.
    const auto outward = [&](const Edge& e) {
        const SDL_FPoint a = points_[e.from], b = points_[e.to], c = points_[e.opposite];
        float nx = a.y - b.y, ny = b.x - a.x;
        const float length = std::sqrt(nx * nx + ny * ny);
        nx /= length;
        ny /= length;
        if (nx * (c.x - a.x) + ny * (c.y - a.y) > 0) {
            nx = -nx;
            ny = -ny;
        }
        return Normal{nx, ny};
    };
    // Both ends of every outline edge with its normal, sorted by place: the ends at one place
    // sum their normals.
    ends_.clear();
    for (const std::uint32_t i : outline_) {
        const Edge& e = edges_[i];
        const Normal n = outward(e);
        ends_.push_back({Key(points_[e.from]), n});
        ends_.push_back({Key(points_[e.to]), n});
    }
    std::sort(ends_.begin(), ends_.end(), [](const End& l, const End& r) { return l.key < r.key; });
    for (std::size_t i = 0; i < ends_.size();) {
        std::size_t j = i;
        Normal sum;
        for (; j < ends_.size() && ends_[j].key == ends_[i].key; ++j) {
            sum.x += ends_[j].normal.x;
            sum.y += ends_[j].normal.y;
        }
        const float squared = sum.x * sum.x + sum.y * sum.y;
        // Edges facing away from each other leave their ends put.
        const float scale = squared < 1e-6f ? 0.0f : 1 / std::sqrt(squared);
        for (std::size_t k = i; k < j; ++k) ends_[k].normal = {sum.x * scale, sum.y * scale};
        i = j;
    }
    const auto normalAt = [this](std::uint64_t key) {
        const auto found =
            std::lower_bound(ends_.begin(), ends_.end(), key,
                             [](const End& e, std::uint64_t k) { return e.key < k; });
        return found != ends_.end() && found->key == key ? found->normal : Normal{};
    };
    band.reserve(outline_.size() * 6);
    for (const std::uint32_t i : outline_) {
        const Edge e = edges_[i];
        SDL_Vertex inner[2] = {vertices[e.from], vertices[e.to]};
        inner[0].position = points_[e.from];
        inner[1].position = points_[e.to];
        SDL_Vertex outer[2] = {inner[0], inner[1]};
        for (int k = 0; k < 2; ++k) {
            const Normal n = normalAt(Key(inner[k].position));
            // Straight out along the mean normal, never further than the band is wide: a mitre
            // would poke out past a stroke drawn over the edge at the sharp corners of clipped
            // pieces.
            outer[k].position.x += n.x * kWidth;
            outer[k].position.y += n.y * kWidth;
            outer[k].color.a = 0;
        }
        for (const SDL_Vertex& v : {inner[0], inner[1], outer[1], inner[0], outer[1], outer[0]})
            band.push_back(v);
    }
}

#include "platform/sdl/SdlShape.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "platform/sdl/SdlCanvas.h"

namespace {

// Far enough off screen for anything; keeps the conversion to int defined.
constexpr float kLimit = 1 << 20;

// SDL's software renderer drops the fraction of a corner (towards zero).
int Whole(float value) {
    if (std::isnan(value)) return 0;
    return static_cast<int>(std::clamp(value, -kLimit, kLimit));
}

bool SameColor(SDL_Color a, SDL_Color b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

bool SamePoint(SDL_Point a, SDL_Point b) {
    return a.x == b.x && a.y == b.y;
}

bool SameVertex(const SDL_Vertex& a, const SDL_Vertex& b) {
    return a.position.x == b.position.x && a.position.y == b.position.y &&
           SameColor(a.color, b.color);
}

// Two neighbouring triangles that the software renderer fills as one upright rectangle of one
// colour, found the way it finds them: they share exactly two corners, and both make a right
// angle between the top-left and the bottom-right corner. Corners 0-2 are the first triangle's,
// 3-5 the second's.
std::optional<SDL_FRect> AsRect(const SDL_Vertex* first, const SDL_Vertex* second) {
    const SDL_Vertex* corner[6] = {first, first + 1, first + 2, second + 0, second + 1, second + 2};
    // A corner of the second triangle that repeats one of the first counts as that one.
    int k[3];
    bool shared[3] = {false, false, false};
    for (int i = 0; i < 3; ++i) {
        k[i] = 3 + i;
        for (int j = 0; j < 3; ++j) {
            if (SameVertex(*corner[j], second[i])) {
                k[i] = j;
                break;
            }
        }
        if (k[i] < 3) shared[k[i]] = true;
    }
    if (shared[0] + shared[1] + shared[2] != 2) return std::nullopt;

    const auto x = [&](int i) { return corner[i]->position.x; };
    const auto y = [&](int i) { return corner[i]->position.y; };
    int a = 0, b = 0;  // top-left and bottom-right among the second triangle's corners
    if (x(k[0]) <= x(k[1]) && y(k[0]) <= y(k[1])) {
        a = (x(k[0]) <= x(k[2]) && y(k[0]) <= y(k[2])) ? k[0] : k[2];
    } else {
        a = (x(k[1]) <= x(k[2]) && y(k[1]) <= y(k[2])) ? k[1] : k[2];
    }
    if (x(k[0]) >= x(k[1]) && y(k[0]) >= y(k[1])) {
        b = (x(k[0]) >= x(k[2]) && y(k[0]) >= y(k[2])) ? k[0] : k[2];
    } else {
        b = (x(k[1]) >= x(k[2]) && y(k[1]) >= y(k[2])) ? k[1] : k[2];
    }
    const int c = (k[0] != a && k[0] != b) ? k[0] : (k[1] != a && k[1] != b) ? k[1] : k[2];
    const int c2 = (0 != a && 0 != b) ? 0 : (1 != a && 1 != b) ? 1 : 2;
    const auto rightAngle = [&](int at) {
        return (x(a) == x(at) && y(b) == y(at)) || (y(a) == y(at) && x(b) == x(at));
    };
    if (!rightAngle(c) || !rightAngle(c2)) return std::nullopt;
    const SDL_Color colour = corner[a]->color;
    for (int i : {b, c, c2})
        if (!SameColor(corner[i]->color, colour)) return std::nullopt;
    return SDL_FRect{x(a), y(a), x(b) - x(a), y(b) - y(a)};
}

// Two triangles of one colour that tile an upright rectangle: they share a diagonal, and their
// four corners lie on two columns and two rows. Filled, they cover exactly the whole pixels from
// the top-left corner up to (not including) the bottom-right one.
std::optional<SDL_FRect> AsPair(const SDL_Vertex* first, const SDL_Vertex* second) {
    const SDL_Color colour = first[0].color;
    for (int i = 0; i < 3; ++i)
        if (!SameColor(first[i].color, colour) || !SameColor(second[i].color, colour))
            return std::nullopt;
    int shared = 0;
    const SDL_Vertex* own[2] = {nullptr, nullptr};  // the corner of each not on the diagonal
    for (int i = 0; i < 3; ++i) {
        bool found = false;
        for (int j = 0; j < 3; ++j) found = found || SameVertex(first[i], second[j]);
        if (found) {
            ++shared;
        } else {
            own[0] = first + i;
        }
        found = false;
        for (int j = 0; j < 3; ++j) found = found || SameVertex(second[i], first[j]);
        if (!found) own[1] = second + i;
    }
    if (shared != 2 || !own[0] || !own[1]) return std::nullopt;
    float left = first[0].position.x, right = left, top = first[0].position.y, bottom = top;
    for (const SDL_Vertex* v : {first, first + 1, first + 2, own[1]}) {
        left = std::min(left, v->position.x);
        right = std::max(right, v->position.x);
        top = std::min(top, v->position.y);
        bottom = std::max(bottom, v->position.y);
    }
    for (const SDL_Vertex* v : {first, first + 1, first + 2, second, second + 1, second + 2}) {
        if (v->position.x != left && v->position.x != right) return std::nullopt;
        if (v->position.y != top && v->position.y != bottom) return std::nullopt;
    }
    // The corners off the diagonal face each other: the triangles tile, they do not overlap.
    if (own[0]->position.x == own[1]->position.x || own[0]->position.y == own[1]->position.y)
        return std::nullopt;
    return SDL_FRect{left, top, right - left, bottom - top};
}

std::size_t Corners(SdlShape::Kind kind) {
    switch (kind) {
        case SdlShape::Kind::Triangle:
            return 3;
        case SdlShape::Kind::Pair:
            return 2;
        case SdlShape::Kind::Rect:
            break;
    }
    return 1;  // the second point of a rectangle is its size
}

bool Opaque(const SdlShape::Primitive& p) {
    if (p.kind != SdlShape::Kind::Triangle) return p.colors[0].a == 255;
    return p.colors[0].a == 255 && p.colors[1].a == 255 && p.colors[2].a == 255;
}

// The corners differ in colour: SDL interpolates it pixel by pixel.
bool Shaded(const SdlShape::Primitive& p) {
    const auto same = [](SDL_Color a, SDL_Color b) {
        return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
    };
    return !same(p.colors[0], p.colors[1]) || !same(p.colors[0], p.colors[2]);
}

}  // namespace

void SdlShape::Compile(const SDL_Vertex* vertices, std::size_t count) {
    primitives_.clear();
    translucentTriangles_ = false;
    gradientTriangles_ = false;
    bounds_ = {};
    const SDL_Vertex* pending = nullptr;
    const auto addTriangle = [this](const SDL_Vertex* t) {
        Primitive p;
        for (std::size_t i = 0; i < 3; ++i) {
            p.points[i] = {Whole(t[i].position.x), Whole(t[i].position.y)};
            p.colors[i] = t[i].color;
        }
        if (p.colors[0].a || p.colors[1].a || p.colors[2].a) Add(p);
    };
    for (std::size_t i = 0; i + 3 <= count; i += 3) {
        const SDL_Vertex* triangle = vertices + i;
        if (!pending) {
            pending = triangle;
            continue;
        }
        if (const std::optional<SDL_FRect> rect = AsRect(pending, triangle)) {
            // A rectangle without width or height draws nothing.
            if (rect->w != 0 && rect->h != 0 && triangle[0].color.a != 0) {
                Primitive p;
                p.kind = Kind::Rect;
                p.points[0] = {Whole(rect->x), Whole(rect->y)};
                p.points[1] = {std::max(Whole(rect->w), 1), std::max(Whole(rect->h), 1)};
                p.colors[0] = triangle[0].color;
                Add(p);
            }
            pending = nullptr;
        } else if (const std::optional<SDL_FRect> pair = AsPair(pending, triangle)) {
            Primitive p;
            p.kind = Kind::Pair;
            p.points[0] = {Whole(pair->x), Whole(pair->y)};
            p.points[1] = {Whole(pair->x + pair->w), Whole(pair->y + pair->h)};
            p.colors[0] = triangle[0].color;
            if (p.points[0].x < p.points[1].x && p.points[0].y < p.points[1].y && p.colors[0].a)
                Add(p);
            pending = nullptr;
        } else {
            addTriangle(pending);
            pending = triangle;
        }
    }
    if (pending) addTriangle(pending);
}

void SdlShape::Add(const Primitive& p) {
    int left = 0, top = 0, right = 0, bottom = 0;  // right and bottom exclusive
    if (p.kind == Kind::Rect) {
        left = p.points[0].x;
        top = p.points[0].y;
        right = left + p.points[1].x;
        bottom = top + p.points[1].y;
    } else if (p.kind == Kind::Pair) {
        left = p.points[0].x;
        top = p.points[0].y;
        right = p.points[1].x;
        bottom = p.points[1].y;
    } else {
        left = std::min({p.points[0].x, p.points[1].x, p.points[2].x});
        top = std::min({p.points[0].y, p.points[1].y, p.points[2].y});
        right = std::max({p.points[0].x, p.points[1].x, p.points[2].x}) + 1;
        bottom = std::max({p.points[0].y, p.points[1].y, p.points[2].y}) + 1;
    }
    if (!primitives_.empty()) {
        left = std::min(left, bounds_.x);
        top = std::min(top, bounds_.y);
        right = std::max(right, bounds_.x + bounds_.w);
        bottom = std::max(bottom, bounds_.y + bounds_.h);
    }
    bounds_ = {left, top, right - left, bottom - top};
    translucentTriangles_ = translucentTriangles_ || (p.kind == Kind::Triangle && !Opaque(p));
    gradientTriangles_ = gradientTriangles_ || (p.kind == Kind::Triangle && Shaded(p));
    primitives_.push_back(p);
}

bool SdlShape::HidesScreen(int width, int height) const {
    std::vector<std::pair<int, int>> rows;
    for (const Primitive& p : primitives_) {
        if (p.kind == Kind::Triangle || p.colors[0].a != 255) continue;
        const bool rect = p.kind == Kind::Rect;
        const int right = rect ? p.points[0].x + p.points[1].x : p.points[1].x;
        const int bottom = rect ? p.points[0].y + p.points[1].y : p.points[1].y;
        if (p.points[0].x > 0 || right < width) continue;
        rows.emplace_back(p.points[0].y, bottom);
    }
    std::sort(rows.begin(), rows.end());
    int covered = 0;  // every row above this one is hidden
    for (const auto& [top, bottom] : rows) {
        if (top > covered) break;
        covered = std::max(covered, bottom);
    }
    return covered >= height;
}

SdlShape SdlShape::Shifted(SDL_Point shift) const {
    SdlShape out;
    out.primitives_ = primitives_;
    for (Primitive& p : out.primitives_) {
        for (std::size_t i = 0; i < Corners(p.kind); ++i) {
            p.points[i].x += shift.x;
            p.points[i].y += shift.y;
        }
    }
    out.bounds_ = {bounds_.x + shift.x, bounds_.y + shift.y, bounds_.w, bounds_.h};
    out.translucentTriangles_ = translucentTriangles_;
    out.gradientTriangles_ = gradientTriangles_;
    return out;
}

bool SdlShape::SameAs(const SdlShape& other, SDL_Point shift) const {
    if (primitives_.size() != other.primitives_.size()) return false;
    for (std::size_t n = 0; n < primitives_.size(); ++n) {
        const Primitive& a = primitives_[n];
        const Primitive& b = other.primitives_[n];
        if (a.kind != b.kind) return false;
        const std::size_t corners = Corners(a.kind);
        for (std::size_t i = 0; i < 3; ++i) {
            const SDL_Point moved =
                i < corners ? SDL_Point{a.points[i].x + shift.x, a.points[i].y + shift.y}
                            : a.points[i];
            if (!SamePoint(moved, b.points[i]) || !SameColor(a.colors[i], b.colors[i]))
                return false;
        }
    }
    return true;
}

std::uint64_t SdlShape::Hash(SDL_Point shift) const {
    // FNV-1a over what SameAs compares.
    std::uint64_t hash = 14695981039346656037ull;
    const auto mix = [&hash](std::uint32_t value) {
        for (int byte = 0; byte < 4; ++byte) {
            hash ^= (value >> (8 * byte)) & 0xFF;
            hash *= 1099511628211ull;
        }
    };
    for (const Primitive& p : primitives_) {
        mix(static_cast<std::uint32_t>(p.kind));
        const std::size_t corners = Corners(p.kind);
        for (std::size_t i = 0; i < 3; ++i) {
            const SDL_Point at = i < corners
                                     ? SDL_Point{p.points[i].x + shift.x, p.points[i].y + shift.y}
                                     : p.points[i];
            mix(static_cast<std::uint32_t>(at.x));
            mix(static_cast<std::uint32_t>(at.y));
            const SDL_Color c = p.colors[i];
            mix(static_cast<std::uint32_t>(c.r | c.g << 8 | c.b << 16 | c.a << 24));
        }
    }
    return hash;
}

void SdlShape::Fill(SDL_Renderer& renderer, const SdlCanvas* canvas, SDL_Point shift,
                    bool blend) const {
    SDL_BlendMode mode = SDL_BLENDMODE_NONE;
    const auto flush = [&] {
        if (vertices_.empty()) return;
        // Every corner its own index: SDL then never reads two triangles as a rectangle.
        indices_.resize(vertices_.size());
        for (std::size_t i = 0; i < indices_.size(); ++i) indices_[i] = static_cast<int>(i);
        SDL_SetRenderDrawBlendMode(&renderer, mode);
        SDL_RenderGeometry(&renderer, nullptr, vertices_.data(), static_cast<int>(vertices_.size()),
                           indices_.data(), static_cast<int>(indices_.size()));
        vertices_.clear();
    };
    const auto add = [&](SDL_Point at, SDL_Color c) {
        vertices_.push_back(
            {{static_cast<float>(at.x + shift.x), static_cast<float>(at.y + shift.y)}, c, {0, 0}});
    };
    for (const Primitive& p : primitives_) {
        const SDL_BlendMode wanted = blend && !Opaque(p) ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE;
        if (wanted != mode && (p.kind == Kind::Triangle || (!canvas && p.kind == Kind::Pair))) {
            flush();
            mode = wanted;
        }
        if (!canvas && p.kind == Kind::Pair && wanted == SDL_BLENDMODE_BLEND) {
            // Blended by SDL, the pair stays two triangles: SDL blends a rectangle otherwise.
            const SDL_Point a = p.points[0], b{p.points[1].x, p.points[0].y}, c = p.points[1],
                            d{p.points[0].x, p.points[1].y};
            for (SDL_Point corner : {a, b, c, a, c, d}) add(corner, p.colors[0]);
            continue;
        }
        if (p.kind != Kind::Triangle) {
            flush();
            const SDL_Color c = p.colors[0];
            const SDL_Point at{p.points[0].x + shift.x, p.points[0].y + shift.y};
            const SDL_Rect rect = p.kind == Kind::Rect
                                      ? SDL_Rect{at.x, at.y, p.points[1].x, p.points[1].y}
                                      : SDL_Rect{at.x, at.y, p.points[1].x - p.points[0].x,
                                                 p.points[1].y - p.points[0].y};
            if (canvas && wanted == SDL_BLENDMODE_NONE) {
                canvas->Fill(rect, c);
            } else if (canvas && p.kind == Kind::Rect) {
                canvas->BlendFill(rect, c);
            } else if (canvas) {
                canvas->BlendCopy(rect, c);
            } else {
                SDL_SetRenderDrawBlendMode(&renderer, wanted);
                SDL_SetRenderDrawColor(&renderer, c.r, c.g, c.b, c.a);
                SDL_RenderFillRect(&renderer, &rect);
            }
            continue;
        }
        for (std::size_t i = 0; i < 3; ++i) add(p.points[i], p.colors[i]);
    }
    flush();
}

#include "cosmetics/SkinArt.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <numbers>
#include <stdexcept>

#include "cosmetics/ColorJson.h"
#include "engine/AssetPath.h"

namespace {
constexpr int ArcSegments = 10;
}

std::vector<Vector2> SkinShape::Outline(float width, float height) const {
    const float halfWidth = width / 2;
    std::vector<Vector2> right;  // bottom to top
    const float bottomHalf = profile.front().y * halfWidth;
    const float radius = std::clamp(bottomRound, 0.0f, 1.0f) * bottomHalf;
    if (radius > 0) {
        for (int i = 0; i <= ArcSegments; ++i) {
            const float t = static_cast<float>(i) / ArcSegments * std::numbers::pi_v<float> / 2;
            right.push_back(
                {(bottomHalf - radius) + radius * std::sin(t), radius * (1 - std::cos(t))});
        }
    } else {
        right.push_back({0, 0});
        right.push_back({bottomHalf, 0});
    }
    for (const Vector2 point : profile) {
        const float y = point.x * height;
        if (y <= right.back().y) continue;
        right.push_back({point.y * halfWidth, y});
    }
    std::vector<Vector2> outline = right;
    // The left side mirrors the right, top to bottom, without repeating the bottom centre.
    for (auto it = right.rbegin(); it != right.rend(); ++it)
        if (it->x > 0) outline.push_back({-it->x, it->y});
    return outline;
}

SkinArt SkinArt::Read(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) throw std::runtime_error("cannot read " + file.string());
    SkinArt art;
    try {
        const nlohmann::json doc = nlohmann::json::parse(in);
        for (const auto& [name, item] : doc.at("skins").items()) {
            SkinShape shape;
            shape.profile.clear();
            for (const auto& point : item.at("profile"))
                shape.profile.push_back({point.at(0).get<float>(), point.at(1).get<float>()});
            if (shape.profile.size() < 2)
                throw std::runtime_error("skin " + name + " needs two profile points");
            shape.bottomRound = item.at("bottomRound").get<float>();
            shape.rimFlare = item.at("rimFlare").get<float>();
            shape.tint = ColorJson::Parse(item.at("tint").get<std::string>());
            shape.rim = ColorJson::Parse(item.at("rim").get<std::string>());
            art.shapes.emplace(name, std::move(shape));
        }
        art.fullGlow = ColorJson::Parse(doc.at("fullGlow").get<std::string>());
        art.tickCircle = ColorJson::Parse(doc.at("tickCircle").get<std::string>());
    } catch (const std::exception& e) {
        throw std::runtime_error(file.string() + ": " + e.what());
    }
    return art;
}

const SkinArt& SkinArt::Shared() {
    static const SkinArt art = Read(AssetPath("skin_art.json"));
    return art;
}

const SkinShape& SkinArt::ShapeFor(const std::string& pictureName) const {
    static const SkinShape plain;
    const auto found = shapes.find(pictureName);
    return found == shapes.end() ? plain : found->second;
}

std::vector<Vector2> SkinArt::ConvexHull(std::vector<Vector2> points) {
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

#include "cosmetics/SkinArt.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <numbers>
#include <stdexcept>

#include "cosmetics/ColorJson.h"
#include "engine/AssetPath.h"
#include "engine/ConvexClip.h"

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
        if (doc.contains("masks")) {
            for (const auto& [mask, silhouette] : doc.at("masks").items()) {
                const std::string name = silhouette.get<std::string>();
                if (!art.shapes.contains(name))
                    throw std::runtime_error("mask " + mask + " names no skin silhouette '" + name +
                                             "'");
                art.masks.emplace(mask, name);
            }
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

const SkinShape& SkinArt::MaskShapeFor(const std::string& maskName,
                                       const std::string& normalPicture) const {
    const auto found = masks.find(maskName);
    return ShapeFor(found == masks.end() ? normalPicture : found->second);
}

std::vector<Vector2> SkinArt::ConvexHull(std::vector<Vector2> points) {
    return ConvexClip::ConvexHull(std::move(points));
}

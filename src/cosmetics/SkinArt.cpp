/*
 * Loads skin silhouettes and colours from JSON and turns a silhouette into a polygon of a given
 * size. Read checks the file against Schema before copying its fields, and Shared keeps the
 * outcome of one such read, good or bad, for the whole process. Lookups go from mask name to
 * silhouette name to shape, and a name that is not found falls back to another shape instead of
 * failing.
 */
#include "cosmetics/SkinArt.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <nlohmann/json.hpp>
#include <numbers>
#include <stdexcept>
#include <variant>

#include "cosmetics/ColorJson.h"
#include "engine/AssetPath.h"
#include "engine/ConvexClip.h"

namespace {
// Steps in the quarter circle of one bottom corner; ten steps give eleven points.
constexpr int ArcSegments = 10;
}

// Builds the right side from the bottom up to the rim, then mirrors it. The profile needs at least
// one point, because the first one sets the bottom's width. With width 2, height 4 and the default
// shape, the radius is 1: the arc runs from (0, 0) to (1, 1), the profile point at height 0 is
// skipped, and (1, 4) closes the right side.
std::vector<Vector2> SkinShape::Outline(float width, float height) const {
    const float halfWidth = width / 2;
    std::vector<Vector2> right;  // bottom to top
    const float bottomHalf = profile.front().y * halfWidth;
    // The radius is a share of the bottom's half width, so the clamp keeps the arc from crossing
    // the centre line.
    const float radius = std::clamp(bottomRound, 0.0f, 1.0f) * bottomHalf;
    if (radius > 0) {
        for (int i = 0; i <= ArcSegments; ++i) {
            const float t = static_cast<float>(i) / ArcSegments * std::numbers::pi_v<float> / 2;
            // The arc starts at x = bottomHalf - radius. A bottomRound of 0.5 on a half width of 1
            // starts it at (0.5, 0), and the mirrored point (-0.5, 0) completes a flat middle.
            right.push_back(
                {(bottomHalf - radius) + radius * std::sin(t), radius * (1 - std::cos(t))});
        }
    } else {
        right.push_back({0, 0});
        right.push_back({bottomHalf, 0});
    }
    for (const Vector2 point : profile) {
        const float y = point.x * height;
        // Only points above the last height are added; one lying within the rounded part would
        // fold the outline back down.
        if (y <= right.back().y) continue;
        right.push_back({point.y * halfWidth, y});
    }
    // Points on the centre line are their own mirror image, so the loop below skips them.
    std::vector<Vector2> outline = right;
    // The left side mirrors the right, top to bottom, without repeating the bottom centre.
    for (auto it = right.rbegin(); it != right.rend(); ++it)
        if (it->x > 0) outline.push_back({-it->x, it->y});
    return outline;
}

const DataSchema& SkinArt::Schema() {
    static const DataSchema schema{
        {
            {"skins",
             DataRule::Object().Where("must hold 1 to " + std::to_string(MaxSkins) + " skins",
                                      [](const nlohmann::json& skins) {
                                          return !skins.empty() && skins.size() <= MaxSkins;
                                      })},
            {"skins.*", DataRule::Object()},
            {"skins.*.profile", DataRule::List(2, MaxProfilePoints)},
            // (height fraction of the glass, half-width fraction of the skin's width)
            {"skins.*.profile[]", DataRule::List(2, 2).Where(
                                      "must be [height from 0 to 1, width from 0 to 1.5]",
                                      [](const nlohmann::json& point) {
                                          // Both ends are included. A width above 1 lets the glass
                                          // bulge past the skin's nominal half width.
                                          const auto in = [](const nlohmann::json& v, double high) {
                                              return v.is_number() && v.get<double>() >= 0 &&
                                                     v.get<double>() <= high;
                                          };
                                          return in(point[0], 1) && in(point[1], 1.5);
                                      })},
            {"skins.*.bottomRound", DataRule::Number(0, 1)},
            {"skins.*.rimFlare", DataRule::Number(0, 0.5)},
            {"skins.*.tint", DataRule::Colour()},
            {"skins.*.rim", DataRule::Colour()},
            // Which silhouette clips the liquid of each skin's mask picture.
            {"masks", DataRule::Object().Optional()},
            {"masks.*", DataRule::Text(1, 64)},
            {"fullGlow", DataRule::Colour()},
            {"tickCircle", DataRule::Colour()},
        },
        // Each mask names a silhouette the file defines.
        [](const nlohmann::json& doc) {
            // This check relates two parts of the document, which a rule for a single path does
            // not see: a mask entry "a": "b" needs a skin named "b".
            if (!doc.contains("masks")) return;
            for (const auto& [mask, silhouette] : doc.at("masks").items()) {
                const std::string name = silhouette.get<std::string>();
                if (!doc.at("skins").contains(name))
                    throw std::runtime_error("masks." + mask + ": names no skin silhouette '" +
                                             name + "'");
            }
        }};
    return schema;
}

SkinArt SkinArt::Read(const std::filesystem::path& file) {
    // The schema check comes first, so the fields below are fetched without testing whether they
    // exist; only the optional masks are tested.
    const nlohmann::json doc = Schema().ReadFile(file);
    SkinArt art;
    for (const auto& [name, item] : doc.at("skins").items()) {
        SkinShape shape;
        // A new shape already holds the plain glass's two points; without the clear, the file's
        // points would be appended to them.
        shape.profile.clear();
        for (const auto& point : item.at("profile"))
            shape.profile.push_back({point.at(0).get<float>(), point.at(1).get<float>()});
        shape.bottomRound = item.at("bottomRound").get<float>();
        shape.rimFlare = item.at("rimFlare").get<float>();
        shape.tint = ColorJson::Parse(item.at("tint").get<std::string>());
        shape.rim = ColorJson::Parse(item.at("rim").get<std::string>());
        art.shapes.emplace(name, std::move(shape));
    }
    if (doc.contains("masks")) {
        for (const auto& [mask, silhouette] : doc.at("masks").items()) {
            const std::string name = silhouette.get<std::string>();
            // The skins must be read before the masks, since each silhouette name is looked up
            // among the shapes gathered above.
            if (!art.shapes.contains(name))
                throw DataFileError(file.string(), "masks." + mask,
                                    "names no skin silhouette '" + name + "'");
            art.masks.emplace(mask, name);
        }
    }
    art.fullGlow = ColorJson::Parse(doc.at("fullGlow").get<std::string>());
    art.tickCircle = ColorJson::Parse(doc.at("tickCircle").get<std::string>());
    return art;
}

const SkinArt& SkinArt::Shared() {
    // A throwing initialiser would be retried on every call, by every tube, every frame.
    static const std::variant<SkinArt, std::exception_ptr> loaded =
        []() -> std::variant<SkinArt, std::exception_ptr> {
        try {
            return Read(AssetPath("skin_art.json"));
        } catch (...) {
            // Returning the error as a value lets the static finish its initialisation, so the
            // file is not opened again and the code below rethrows the stored error.
            return std::current_exception();
        }
    }();
    if (const SkinArt* art = std::get_if<SkinArt>(&loaded)) return *art;
    std::rethrow_exception(std::get<std::exception_ptr>(loaded));
}

const SkinShape& SkinArt::ShapeFor(const std::string& pictureName) const {
    // Static, so that the returned reference stays valid after the call. A found shape's reference
    // lasts only as long as its entry in this object.
    static const SkinShape plain;
    const auto found = shapes.find(pictureName);
    return found == shapes.end() ? plain : found->second;
}

// Falls back twice: a mask that is not listed uses the normal picture's name, and if that name has
// no shape either, ShapeFor answers the plain glass.
const SkinShape& SkinArt::MaskShapeFor(const std::string& maskName,
                                       const std::string& normalPicture) const {
    const auto found = masks.find(maskName);
    return ShapeFor(found == masks.end() ? normalPicture : found->second);
}

// Works on its own copy of the points, so the caller's list is unchanged unless it was moved in.
std::vector<Vector2> SkinArt::ConvexHull(std::vector<Vector2> points) {
    return ConvexClip::ConvexHull(std::move(points));
}

// Writes a level as one JSON object and reads it back with every limit of the model checked.
#include "tools/LevelJson.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <string>

namespace {

using nlohmann::json;

std::int64_t WholeNumber(const json& value, const std::string& what) {
    if (!value.is_number_integer()) throw LevelJsonError(what + " must be a whole number");
    return value.get<std::int64_t>();
}

const json& Member(const json& object, const char* name, const std::string& where) {
    const auto it = object.find(name);
    if (it == object.end()) throw LevelJsonError(where + " has no \"" + name + "\"");
    return *it;
}

std::int32_t Int32(const json& value, const std::string& what, std::int64_t min, std::int64_t max) {
    const std::int64_t number = WholeNumber(value, what);
    if (number < min || number > max) {
        throw LevelJsonError(what + " must be from " + std::to_string(min) + " to " +
                             std::to_string(max));
    }
    return static_cast<std::int32_t>(number);
}

TubeData ReadTube(const json& tube, const std::string& where) {
    if (!tube.is_object()) throw LevelJsonError(where + " must be an object");
    TubeData data;
    if (const auto max = tube.find("maxInitialHeight"); max != tube.end()) {
        data.SetMaxInitialHeight(
            Int32(*max, where + " maxInitialHeight", 0, std::numeric_limits<std::int32_t>::max()));
    }
    const json& layers = Member(tube, "layers", where);
    if (!layers.is_array()) throw LevelJsonError(where + " layers must be a list");
    std::int32_t total = 0;
    for (std::size_t i = 0; i < layers.size(); ++i) {
        const std::string at = where + " layer " + std::to_string(i);
        const json& layer = layers[i];
        if (!layer.is_array() || layer.size() != 2) {
            throw LevelJsonError(at + " must be [colorId, height]");
        }
        const std::int32_t color = Int32(layer[0], at + " colorId", 0, LevelJson::MaxColorId);
        const std::int32_t height = Int32(layer[1], at + " height", 1, TubeData::GlassHeight);
        total += height;
        if (total > TubeData::GlassHeight) throw LevelJsonError(where + " holds above 4 units");
        if (!data.waterData->empty() && data.waterData->back().colorId == color) {
            throw LevelJsonError(at + " has the colour of the layer below");
        }
        data.waterData->push_back({color, static_cast<float>(height)});
    }
    return data;
}

// "line L, column C" of the byte nlohmann stopped at (1-based, the byte it last read).
std::string Position(std::string_view text, std::size_t byte) {
    const std::size_t at = std::min(byte == 0 ? 0 : byte - 1, text.size());
    std::size_t line = 1;
    std::size_t lineStart = 0;
    for (std::size_t i = 0; i < at; ++i) {
        if (text[i] != '\n') continue;
        ++line;
        lineStart = i + 1;
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(at - lineStart + 1);
}

}  // namespace

nlohmann::ordered_json LevelJson::Write(const LevelEntry& level, std::int32_t colorCount,
                                        std::int32_t attempts) {
    nlohmann::ordered_json tubes = nlohmann::ordered_json::array();
    for (const TubeData& tube : level.tubes) {
        nlohmann::ordered_json layers = nlohmann::ordered_json::array();
        if (tube.waterData) {
            for (const WaterData& water : *tube.waterData) {
                layers.push_back({water.colorId, static_cast<std::int32_t>(water.height)});
            }
        }
        tubes.push_back({{"maxInitialHeight", tube.MaxInitialHeight()}, {"layers", layers}});
    }
    return {{"levelId", level.levelId},
            {"colorCount", colorCount},
            {"tubes", tubes},
            {"additionalTubeIndexes", level.additionalTubeIndexes},
            {"attempts", attempts}};
}

LevelEntry LevelJson::Read(const json& document) {
    if (!document.is_object()) throw LevelJsonError("a level must be a JSON object");
    LevelEntry level;
    if (const auto id = document.find("levelId"); id != document.end()) {
        level.levelId = Int32(*id, "levelId", std::numeric_limits<std::int32_t>::min(),
                              std::numeric_limits<std::int32_t>::max());
    }
    const json& tubes = Member(document, "tubes", "the level");
    if (!tubes.is_array()) throw LevelJsonError("tubes must be a list");
    if (tubes.size() > MaxTubes) {
        throw LevelJsonError("a level holds at most " + std::to_string(MaxTubes) + " tubes");
    }
    for (std::size_t i = 0; i < tubes.size(); ++i) {
        level.tubes.push_back(ReadTube(tubes[i], "tube " + std::to_string(i)));
    }
    if (const auto extra = document.find("additionalTubeIndexes"); extra != document.end()) {
        if (!extra->is_array()) throw LevelJsonError("additionalTubeIndexes must be a list");
        for (const json& index : *extra) {
            level.additionalTubeIndexes.push_back(Int32(
                index, "additional tube index", 0, static_cast<std::int64_t>(tubes.size()) - 1));
        }
    }
    return level;
}

LevelEntry LevelJson::Parse(std::string_view text) {
    if (text.find_first_not_of(" \t\r\n") == std::string_view::npos)
        throw LevelJsonError("empty: a level is a JSON object with \"tubes\"");
    json document;
    try {
        document = json::parse(text);
    } catch (const json::parse_error& error) {
        throw LevelJsonError("malformed JSON at " + Position(text, error.byte));
    } catch (const json::exception&) {
        throw LevelJsonError("malformed JSON: a number out of range");
    }
    return Read(document);
}

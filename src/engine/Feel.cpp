#include "engine/Feel.h"

#include <nlohmann/json.hpp>

#include "engine/AssetPath.h"

namespace {
DataRule Seconds() {
    return DataRule::Number(0.01, 10);
}
}  // namespace

const DataSchema& FeelSettings::Schema() {
    static const DataSchema schema{
        {"pour", DataRule::Object()},
        {"pour.streamArc", DataRule::Number(0, 2)},
        {"pour.splashRadius", DataRule::Number(0, 2)},
        {"pour.splashDrops", DataRule::Integer(0, 32)},
        {"pour.splashSeconds", Seconds()},
        {"pour.waveHeight", DataRule::Number(0, 2)},
        {"press", DataRule::Object()},
        {"press.scale", DataRule::Number(0.5, 1)},
        {"press.downSeconds", Seconds()},
        {"press.upSeconds", Seconds()},
        {"panel", DataRule::Object()},
        {"panel.seconds", Seconds()},
        {"panel.fromScale", DataRule::Number(0.1, 1)},
        {"panel.winRise", DataRule::Number(0, 2000)},
        {"countUp", DataRule::Object()},
        {"countUp.seconds", Seconds()},
        {"refusedShake", DataRule::Object()},
        {"refusedShake.seconds", Seconds()},
        {"refusedShake.degrees", DataRule::Number(0, 45)},
        {"refusedShake.vibrato", DataRule::Integer(1, 100)},
        {"entrance", DataRule::Object()},
        {"entrance.dropHeight", DataRule::Number(0, 40)},
        {"entrance.seconds", Seconds()},
        {"entrance.staggerSeconds", DataRule::Number(0, 1)},
        {"tickPop", DataRule::Object()},
        {"tickPop.seconds", Seconds()},
        {"tickPop.staggerSeconds", DataRule::Number(0, 1)},
        {"confetti", DataRule::Object()},
        // A few hundred at most: every piece is a pooled object drawn every frame of the burst.
        {"confetti.count", DataRule::Integer(0, 400)},
        {"confetti.seconds", Seconds()},
        {"confetti.size", DataRule::Number(0.01, 1)},
        {"confetti.speedMin", DataRule::Number(0, 50)},
        {"confetti.speedMax", DataRule::Number(0, 50)},
        {"confetti", DataRule::Object().Where("speedMin must not be above speedMax",
                                              [](const nlohmann::json& c) {
                                                  return c.at("speedMin").get<double>() <=
                                                         c.at("speedMax").get<double>();
                                              })},
        {"confetti.gravity", DataRule::Number(0, 100)},
        {"confetti.drag", DataRule::Number(0, 10)},
        {"confetti.spinDegrees", DataRule::Number(0, 3600)},
        {"confetti.spreadDegrees", DataRule::Number(0, 90)},
        {"confetti.aimDegrees", DataRule::Number(0, 90)},
        {"confetti.cannonHeight", DataRule::Number(0, 1)},
    };
    return schema;
}

FeelSettings FeelSettings::Read(const std::filesystem::path& file) {
    const nlohmann::json doc = Schema().ReadFile(file);
    const auto f = [&doc](const char* section, const char* key) {
        return doc.at(section).at(key).get<float>();
    };
    const auto i = [&doc](const char* section, const char* key) {
        return doc.at(section).at(key).get<int>();
    };
    FeelSettings s;
    s.pour = {f("pour", "streamArc"), f("pour", "splashRadius"), i("pour", "splashDrops"),
              f("pour", "splashSeconds"), f("pour", "waveHeight")};
    s.press = {f("press", "scale"), f("press", "downSeconds"), f("press", "upSeconds")};
    s.panel = {f("panel", "seconds"), f("panel", "fromScale"), f("panel", "winRise")};
    s.countUp = {f("countUp", "seconds")};
    s.refusedShake = {f("refusedShake", "seconds"), f("refusedShake", "degrees"),
                      i("refusedShake", "vibrato")};
    s.entrance = {f("entrance", "dropHeight"), f("entrance", "seconds"),
                  f("entrance", "staggerSeconds")};
    s.tickPop = {f("tickPop", "seconds"), f("tickPop", "staggerSeconds")};
    s.confetti = {
        i("confetti", "count"),      f("confetti", "seconds"),     f("confetti", "size"),
        f("confetti", "speedMin"),   f("confetti", "speedMax"),    f("confetti", "gravity"),
        f("confetti", "drag"),       f("confetti", "spinDegrees"), f("confetti", "spreadDegrees"),
        f("confetti", "aimDegrees"), f("confetti", "cannonHeight")};
    return s;
}

FeelSettings FeelSettings::ReadFromAssets() {
    return Read(AssetPath(DataFileName));
}

#include "playfield/layout/PlayfieldSettings.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/AssetPath.h"
#include "playfield/PlayfieldContext.h"
#include "playfield/camera/PlayfieldCameraFit.h"
#include "playfield/layout/LevelDrawer.h"
#include "playfield/layout/ScreenInfo.h"
#include "playfield/layout/Walls.h"

const DataSchema& PlayfieldSettings::Schema() {
    const auto position = [] { return DataRule::Number(-30, 30); };
    static const DataSchema schema{
        {"levelDrawer", DataRule::Object()},
        {"levelDrawer.tubeWidth", DataRule::Number(0.3, 3)},
        {"levelDrawer.tubeMaxSpacing", DataRule::Number(0, 5)},
        {"levelDrawer.playfieldWidth", DataRule::Number(1, 30)},
        {"levelDrawer.upperTubePosY", position()},
        {"levelDrawer.thirdTubePosY", position()},
        {"levelDrawer.playFieldPosY_OneRow", position()},
        {"levelDrawer.playFieldPosY_TwoRow", position()},
        {"levelDrawer.playFieldPosY_ThreeRow", position()},
        {"screenInfo", DataRule::Object()},
        {"screenInfo.playFieldMaxY", position()},
        {"screenInfo.playFieldMinY", position()},
        // Checked after both values: the camera fits the span between them.
        {"screenInfo",
         DataRule::Object().Where("playFieldMinY must be below playFieldMaxY",
                                  [](const nlohmann::json& bounds) {
                                      return bounds.at("playFieldMinY").get<double>() <
                                             bounds.at("playFieldMaxY").get<double>();
                                  })},
        {"walls", DataRule::Object()},
        {"walls.additionalSpace", DataRule::Number(0, 10)},
        {"walls.thickness", DataRule::Number(0.1, 10)},
        {"tube", DataRule::Object()},
        {"tube.bottomWorldHeight", DataRule::Number(0, 1)},
        {"tube.midNormalWorldHeight", DataRule::Number(0.1, 5)},
        {"tube.topWorldHeight", DataRule::Number(0, 1)},
        // A tube holds 4 layers; every segment is an object in each of up to 14 tubes.
        {"tube.segmentCount", DataRule::Integer(4, 16)},
        {"tube.streamFallSpeed", DataRule::Number(1, 200)},
        {"tube.streamWidth", DataRule::Number(0.01, 1)},
        {"tube.streamTimeoutSeconds", DataRule::Number(0.5, 30)},
        // Room the camera fit leaves around the dealt tubes, world units.
        {"cameraFit", DataRule::Object()},
        {"cameraFit.tubeHalfRoom", DataRule::Number(0, 5)},
        {"cameraFit.margin", DataRule::Number(0, 5)},
        {"cameraFit.sideRoom", DataRule::Number(0, 5)},
    };
    return schema;
}

PlayfieldSettings PlayfieldSettings::Read(const std::filesystem::path& file) {
    const nlohmann::json doc = Schema().ReadFile(file);
    try {
        PlayfieldSettings s;
        const auto& d = doc.at("levelDrawer");
        s.drawer = {d.at("tubeWidth").get<float>(),
                    d.at("tubeMaxSpacing").get<float>(),
                    d.at("playfieldWidth").get<float>(),
                    d.at("upperTubePosY").get<float>(),
                    d.at("thirdTubePosY").get<float>(),
                    d.at("playFieldPosY_OneRow").get<float>(),
                    d.at("playFieldPosY_TwoRow").get<float>(),
                    d.at("playFieldPosY_ThreeRow").get<float>()};
        const auto& sc = doc.at("screenInfo");
        s.screen = {sc.at("playFieldMaxY").get<float>(), sc.at("playFieldMinY").get<float>()};
        const auto& w = doc.at("walls");
        s.walls = {w.at("additionalSpace").get<float>(), w.at("thickness").get<float>()};
        const auto& t = doc.at("tube");
        s.tube = {
            t.at("bottomWorldHeight").get<float>(),   t.at("midNormalWorldHeight").get<float>(),
            t.at("topWorldHeight").get<float>(),      t.at("segmentCount").get<int>(),
            t.at("streamFallSpeed").get<float>(),     t.at("streamWidth").get<float>(),
            t.at("streamTimeoutSeconds").get<float>()};
        const auto& f = doc.at("cameraFit");
        s.cameraFit = {f.at("tubeHalfRoom").get<float>(), f.at("margin").get<float>(),
                       f.at("sideRoom").get<float>()};
        if (s.tube.segmentCount < 4)
            throw std::runtime_error("tube.segmentCount must be at least 4");
        if (s.tube.midNormalWorldHeight <= 0)
            throw std::runtime_error("tube.midNormalWorldHeight must be positive");
        return s;
    } catch (const nlohmann::json::exception& e) {
        throw std::runtime_error(file.string() + ": " + e.what());
    }
}

PlayfieldSettings PlayfieldSettings::ReadFromAssets() {
    return Read(AssetPath(DataFileName));
}

void PlayfieldSettings::ApplyTo(PlayfieldContext& context) const {
    context.streamTimeoutSeconds = tube.streamTimeoutSeconds;
}

void PlayfieldSettings::ApplyTo(LevelDrawer& d) const {
    d.tubeWidth = drawer.tubeWidth;
    d.tubeMaxSpacing = drawer.tubeMaxSpacing;
    d.playfieldWidth = drawer.playfieldWidth;
    d.upperTubePosY = drawer.upperTubePosY;
    d.thirdTubePosY = drawer.thirdTubePosY;
    d.playFieldPosY_OneRow = drawer.playFieldPosY_OneRow;
    d.playFieldPosY_TwoRow = drawer.playFieldPosY_TwoRow;
    d.playFieldPosY_ThreeRow = drawer.playFieldPosY_ThreeRow;
}

void PlayfieldSettings::ApplyTo(ScreenInfo& info) const {
    info.playFieldMaxY = screen.playFieldMaxY;
    info.playFieldMinY = screen.playFieldMinY;
}

void PlayfieldSettings::ApplyTo(Walls& w) const {
    w.additionalSpace = walls.additionalSpace;
    w.thickness = walls.thickness;
}

void PlayfieldSettings::ApplyTo(PlayfieldCameraFit& fit) const {
    fit.tubeHalfRoom = cameraFit.tubeHalfRoom;
    fit.margin = cameraFit.margin;
    fit.sideRoom = cameraFit.sideRoom;
}

#include "playfield/layout/PlayfieldSettings.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/AssetPath.h"
#include "playfield/camera/PlayfieldCameraFit.h"
#include "playfield/layout/LevelDrawer.h"
#include "playfield/layout/ScreenInfo.h"
#include "playfield/layout/Walls.h"

PlayfieldSettings PlayfieldSettings::Read(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) throw std::runtime_error(file.string() + ": cannot be read");
    try {
        const nlohmann::json doc = nlohmann::json::parse(in);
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
        s.cameraFit = {f.at("tubeHalfRoom").get<float>(), f.at("liftRoom").get<float>(),
                       f.at("margin").get<float>(), f.at("sideRoom").get<float>()};
        if (s.tube.segmentCount < 4)
            throw std::runtime_error("tube.segmentCount must be at least 4");
        if (s.tube.midNormalWorldHeight <= 0)
            throw std::runtime_error("tube.midNormalWorldHeight must be positive");
        return s;
    } catch (const std::runtime_error& e) {
        throw std::runtime_error(file.string() + ": " + e.what());
    } catch (const nlohmann::json::exception& e) {
        throw std::runtime_error(file.string() + ": " + e.what());
    }
}

PlayfieldSettings PlayfieldSettings::ReadFromAssets() {
    return Read(AssetPath(DataFileName));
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
    fit.liftRoom = cameraFit.liftRoom;
    fit.margin = cameraFit.margin;
    fit.sideRoom = cameraFit.sideRoom;
}

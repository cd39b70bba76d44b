#include "app/PlayScreenLayout.h"

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>
#include <string>

#include "engine/AssetPath.h"

namespace {

// Reads values by their dotted key, so an error names the exact one.
class Reader {
public:
    explicit Reader(const nlohmann::json& doc) : doc_(doc) {}

    float Number(const std::string& key) const {
        const nlohmann::json& value = At(key);
        if (!value.is_number() || !std::isfinite(value.get<double>()))
            throw std::runtime_error(Quoted(key) + " must be a number");
        return value.get<float>();
    }
    float Positive(const std::string& key) const {
        const float value = Number(key);
        if (value <= 0) throw std::runtime_error(Quoted(key) + " must be more than 0");
        return value;
    }
    float Share(const std::string& key) const {
        const float value = Number(key);
        if (value < 0 || value > 1) throw std::runtime_error(Quoted(key) + " must be 0 to 1");
        return value;
    }
    Vector2 Point(const std::string& key) const {
        const nlohmann::json& value = At(key);
        if (!value.is_array() || value.size() != 2 || !value[0].is_number() ||
            !value[1].is_number())
            throw std::runtime_error(Quoted(key) + " must be [x, y]");
        return {value[0].get<float>(), value[1].get<float>()};
    }
    Vector2 Size(const std::string& key) const {
        const Vector2 size = Point(key);
        if (size.x <= 0 || size.y <= 0)
            throw std::runtime_error(Quoted(key) + " must be [width, height], both more than 0");
        return size;
    }
    Color Colour(const std::string& key) const {
        const nlohmann::json& value = At(key);
        const auto channel = [&value](std::size_t i) {
            return value[i].is_number() && value[i].get<float>() >= 0 && value[i].get<float>() <= 1;
        };
        if (!value.is_array() || value.size() != 4 || !channel(0) || !channel(1) || !channel(2) ||
            !channel(3))
            throw std::runtime_error(Quoted(key) + " must be [r, g, b, a], each 0 to 1");
        return {value[0].get<float>(), value[1].get<float>(), value[2].get<float>(),
                value[3].get<float>()};
    }
    PlayScreenLayout::Look Look(const std::string& key) const {
        return {Colour(key + ".top"), Colour(key + ".bottom"), Number(key + ".cornerRadius")};
    }
    PlayScreenLayout::Label Label(const std::string& key) const {
        return {Point(key + ".at"), Size(key + ".box"), Positive(key + ".textSize")};
    }

    // A key nothing read is most likely a misspelt one whose default took its place: refused,
    // the first in document order.
    void RefuseUnread() const { RefuseUnread(doc_, ""); }

private:
    static std::string Quoted(const std::string& key) { return "\"" + key + "\""; }

    void RefuseUnread(const nlohmann::json& node, const std::string& prefix) const {
        for (const auto& [name, value] : node.items()) {
            const std::string key = prefix + name;
            if (read_.contains(key)) continue;
            const auto below = read_.lower_bound(key + ".");
            if (below == read_.end() || !below->starts_with(key + ".") || !value.is_object())
                throw std::runtime_error(Quoted(key) +
                                         " is unknown: the play screen reads no such value");
            RefuseUnread(value, key + ".");
        }
    }

    const nlohmann::json& At(const std::string& key) const {
        read_.insert(key);
        const nlohmann::json* node = &doc_;
        std::size_t start = 0;
        while (true) {
            const std::size_t dot = key.find('.', start);
            const std::string part = key.substr(start, dot - start);
            if (!node->is_object() || !node->contains(part))
                throw std::runtime_error(Quoted(key) + " is missing");
            node = &(*node)[part];
            if (dot == std::string::npos) return *node;
            start = dot + 1;
        }
    }

    const nlohmann::json& doc_;
    mutable std::set<std::string> read_;
};

void ReadBars(const Reader& r, PlayScreenLayout& l) {
    auto& top = l.topBar;
    top.y = r.Number("topBar.y");
    top.room = r.Number("topBar.room");
    top.maxShare = r.Share("topBar.maxShare");
    top.settingsAt = r.Point("topBar.settingsButton.at");
    top.settingsSize = r.Size("topBar.settingsButton.size");
    top.level = r.Label("topBar.level");
    top.coinsAt = r.Point("topBar.coins.at");
    top.coinsSize = r.Size("topBar.coins.size");
    top.coinsPanel = r.Colour("topBar.coins.panel");
    top.coinIconAt = r.Point("topBar.coins.iconAt");
    top.coinIconSize = r.Positive("topBar.coins.iconSize");
    top.coinIconTop = r.Colour("topBar.coins.iconTop");
    top.coinIconBottom = r.Colour("topBar.coins.iconBottom");
    top.coinText = r.Label("topBar.coins.text");
    top.seasonalAt = r.Point("topBar.seasonalIcon.at");
    top.seasonalSize = r.Size("topBar.seasonalIcon.size");
    top.seasonalTop = r.Colour("topBar.seasonalIcon.top");
    top.seasonalBottom = r.Colour("topBar.seasonalIcon.bottom");
    top.seasonalTextSize = r.Positive("topBar.seasonalIcon.textSize");

    auto& bottom = l.bottomBar;
    bottom.fromBottom = r.Number("bottomBar.fromBottom");
    bottom.room = r.Number("bottomBar.room");
    bottom.maxShare = r.Share("bottomBar.maxShare");
    bottom.buttonSize = r.Size("bottomBar.buttonSize");
    bottom.restartX = r.Number("bottomBar.restartX");
    bottom.undoX = r.Number("bottomBar.undoX");
    bottom.addTubeX = r.Number("bottomBar.addTubeX");
    bottom.used = {r.Colour("bottomBar.used.top"), r.Colour("bottomBar.used.bottom"), 0};
    bottom.usedTextShare = r.Share("bottomBar.used.textShare");
}

void ReadPanels(const Reader& r, PlayScreenLayout& l) {
    auto& s = l.settings;
    s.cardSize = r.Size("settings.cardSize");
    s.card = r.Look("settings.card");
    s.title = r.Label("settings.title");
    for (std::size_t i = 0; i < s.rowYs.size(); ++i)
        s.rowYs[i] = r.Number("settings.rows.y" + std::to_string(i));
    s.rowLabel = r.Label("settings.rows.label");
    s.toggleX = r.Number("settings.rows.toggleX");
    s.toggleSize = r.Size("settings.rows.toggleSize");
    s.toggleOn = r.Colour("settings.rows.toggleOn");
    s.toggleOff = r.Colour("settings.rows.toggleOff");
    s.knobX = r.Number("settings.rows.knobX");
    s.knobSize = r.Positive("settings.rows.knobSize");
    s.knobBottom = r.Colour("settings.rows.knobBottom");
    s.closeAt = r.Point("settings.closeAt");
    s.closeSize = r.Size("settings.closeSize");
    s.languageAt = r.Point("settings.languageAt");
    s.languageSize = r.Size("settings.languageSize");

    auto& n = l.saveNotice;
    n.size = r.Size("saveNotice.size");
    n.color = r.Colour("saveNotice.color");
    n.cornerRadius = r.Number("saveNotice.cornerRadius");
    n.textSize = r.Positive("saveNotice.textSize");
    n.belowTopBar = r.Number("saveNotice.belowTopBar");
}

}  // namespace

PlayScreenLayout PlayScreenLayout::Read(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) throw std::runtime_error(file.string() + ": cannot be read");
    try {
        return FromJson(nlohmann::json::parse(in));
    } catch (const std::exception& e) {
        throw std::runtime_error(file.string() + ": " + e.what());
    }
}

PlayScreenLayout PlayScreenLayout::FromJson(const nlohmann::json& doc) {
    {
        const Reader r(doc);
        PlayScreenLayout l;
        l.referenceResolution = r.Size("referenceResolution");
        l.white = r.Colour("colors.white");
        l.ink = r.Colour("colors.ink");
        l.dim = r.Colour("colors.dim");
        l.button = {r.Colour("button.top"),           r.Colour("button.bottom"),
                    r.Colour("button.shadow"),        r.Point("button.shadowOffset"),
                    r.Share("button.cornerShare"),    r.Share("button.labelShare"),
                    r.Share("button.iconShare"),      r.Share("button.iconRise"),
                    r.Share("button.iconLabelShare"), r.Share("button.iconLabelDrop"),
                    r.Share("button.iconAloneShare")};
        l.badge = {r.Point("badge.at"), r.Positive("badge.size"), r.Positive("badge.textSize"),
                   r.Colour("badge.count"), r.Colour("badge.video")};
        ReadBars(r, l);
        ReadPanels(r, l);
        r.RefuseUnread();
        return l;
    }
}

PlayScreenLayout PlayScreenLayout::ReadFromAssets() {
    return Read(AssetPath(DataFileName));
}

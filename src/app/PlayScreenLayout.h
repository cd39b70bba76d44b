// The play screen's layout from data/play_screen.json: canvas pixels of the bars, buttons, badges,
// the settings panel and the win card, their colours, and the room the bars keep clear of tubes.
#pragma once

#include <array>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/Color.h"
#include "engine/Vector2.h"

struct PlayScreenLayout {
    static constexpr const char* DataFileName = "play_screen.json";

    // A panel's look: its top and bottom colours (one colour when they match) and corner radius.
    struct Look {
        Color top;
        Color bottom;
        float cornerRadius = 0;
    };
    // A text's box and size.
    struct Label {
        Vector2 at;
        Vector2 box;
        float textSize = 0;
    };

    Vector2 referenceResolution{1080, 1920};
    Color white;
    Color ink;

    // Every button: a rounded panel over a soft shadow, with a label; corner radius and label
    // size as shares of its height.
    struct Buttons {
        Color top;
        Color bottom;
        Color shadow;
        Vector2 shadowOffset;
        float cornerShare = 0;
        float labelShare = 0;
        // With an icon: its box and the short label's size as shares of the height; the icon
        // rises and the label drops from the centre by these shares (side by side on a button
        // much wider than tall). An icon alone fills iconAloneShare.
        float iconShare = 0;
        float iconRise = 0;
        float iconLabelShare = 0;
        float iconLabelDrop = 0;
        float iconAloneShare = 0;
    } button;

    // The round badges at a button's corner (undo count, video sign).
    struct Badges {
        Vector2 at;
        float size = 0;
        float textSize = 0;
        Color count;
        Color video;
    } badge;

    struct TopBar {
        float y = 0;         // of its middle, from the top
        float room = 0;      // kept clear of tubes
        float maxShare = 0;  // of the window, at most
        Vector2 settingsAt;
        Vector2 settingsSize;
        Label level;
        Vector2 coinsAt;
        Vector2 coinsSize;
        Color coinsPanel;
        Vector2 coinIconAt;
        float coinIconSize = 0;
        Color coinIconTop;
        Color coinIconBottom;
        Label coinText;
        // The seasonal offer's icon, beside the settings button.
        Vector2 seasonalAt;
        Vector2 seasonalSize;
        Color seasonalTop;
        Color seasonalBottom;
        float seasonalTextSize = 0;
    } topBar;

    struct BottomBar {
        float fromBottom = 0;  // its middle, above the window's bottom (and the banner)
        float room = 0;
        float maxShare = 0;
        Vector2 buttonSize;
        float restartX = 0;
        float undoX = 0;
        float addTubeX = 0;
        Look used;  // the extra tube's look once used
        float usedTextShare = 0;
    } bottomBar;

    // A dimmed screen that takes every press, under a card.
    Color dim;

    struct Settings {
        Vector2 cardSize;
        Look card;
        Label title;
        // Sound, vibration, colour symbols, reduce motion, consent, language.
        std::array<float, 6> rowYs{};
        Label rowLabel;  // at.y unused: each row's y
        float toggleX = 0;
        Vector2 toggleSize;
        Color toggleOn;
        Color toggleOff;
        float knobX = 0;
        float knobSize = 0;
        Color knobBottom;
        Vector2 closeAt;
        Vector2 closeSize;
        Vector2 languageAt;  // the language row's button, which names the language in use
        Vector2 languageSize;
    } settings;

    // The notice that progress cannot be saved, under the top bar.
    struct SaveNotice {
        Vector2 size;
        Color color;
        float cornerRadius = 0;
        float textSize = 0;
        float belowTopBar = 0;  // from the top bar's line to the notice's centre
    } saveNotice;

    // A missing, mistyped or out-of-range value throws std::runtime_error naming the file and the
    // value's key.
    static PlayScreenLayout Read(const std::filesystem::path& file);
    // The same from a parsed document; the messages name the value's key only.
    static PlayScreenLayout FromJson(const nlohmann::json& doc);
    static PlayScreenLayout ReadFromAssets();
};

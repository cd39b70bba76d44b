// The seasonal offer's popup on its own canvas: a dimmed screen and a card with the combo on
// offer (its background and its tube drawn small, their names), the videos watched so far, the
// video button and the close button. Every word comes from data/texts.json.
#pragma once

class GameObject;
class PlayerPrefs;
class PopupHalloween;
class Scene;
class TextCatalog;
struct DataThemeHalloWeen;
struct GameplayScene;

struct SeasonalPopupScreen {
    static constexpr int Order = 1'000'300;  // above the play screen's panels, under the ads

    GameObject* panel = nullptr;  // shown and hidden as the popup
    PopupHalloween* popup = nullptr;
    GameObject* watchButton = nullptr;
    GameObject* closeButton = nullptr;

    // Built hidden. The texts, the combos' names among them, are looked up at once, so a missing
    // one fails the build.
    static SeasonalPopupScreen Build(Scene& scene, const GameplayScene& game,
                                     const TextCatalog& texts, PlayerPrefs* prefs,
                                     DataThemeHalloWeen data);
};

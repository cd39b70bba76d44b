// Puts the seasonal offer, the consent screen and the win screen's tips into a gameplay scene,
// headless and on screen alike, and connects them to the play screen when there is one (its
// seasonal icon, Escape). The three functions below are the entry points a menu calls.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "app/screens/ConsentScreen.h"
#include "app/screens/SeasonalPopupScreen.h"
#include "engine/DataSchema.h"

class Entry;
class PlayScreen;
class PlayerPrefs;
class PromotionTexts;
class Scene;
class TextCatalog;
struct AfterLevelScreens;
struct GameplayScene;

struct OfferAndConsentScreens {
    // The tips under the win screen's card, from data/tips.json.
    struct Tips {
        static constexpr const char* DataFileName = "tips.json";
        std::vector<std::string> labels;  // text ids
        float durationEach = 2;
        float transitionDuration = 0.2f;

        static const DataSchema& Schema();
        static Tips FromJson(const nlohmann::json& doc);
        static Tips Read(const std::filesystem::path& file);
    };

    SeasonalPopupScreen seasonal;
    ConsentScreen consent;
    PromotionTexts* tips = nullptr;
    PlayerPrefs* prefs = nullptr;

    // Reads data/seasonal.json and data/tips.json. The play screen may be null (headless).
    static OfferAndConsentScreens Build(Scene& scene, Entry& entry, const GameplayScene& game,
                                        const TextCatalog& texts, PlayerPrefs* prefs,
                                        const AfterLevelScreens& after, PlayScreen* playScreen);

    // The seasonal popup; false (and nothing shown) once every combo is granted.
    bool OpenSeasonalOffer() const;
    // Whether a seasonal combo is still on offer (the menu shows its slot while it lasts).
    bool SeasonalOfferLasts() const;
    // The consent screen again, for a change of answer.
    void OpenConsent() const;
};

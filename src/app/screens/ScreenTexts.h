// The text ids the game's screens read from data/texts.json. The start-up check requires each of
// them, so a translation that lost one is refused with a line naming it instead of failing when
// the screen is built.
#pragma once

#include <array>
#include <string_view>

namespace ScreenTexts {

inline constexpr std::array<std::string_view, 42> Required{
    "play.restart",
    "play.undo",
    "play.addTube",
    "play.addTubeUsed",
    "play.videoSign",
    "play.levelPrefix",
    "settings.title",
    "settings.sound",
    "settings.vibration",
    "settings.colorSymbols",
    "settings.close",
    "save_failed",
    "save_failed_storage_full",
    "win.title",
    "win.reward",
    "win.next",
    "win.triple",
    "win.moreGames",
    "win.giftTitle",
    "win.giftChest",
    "win.giftReady",
    "win.giftToShop",
    "tutorial.lift",
    "tutorial.pour",
    "tutorial.rule",
    "rate.title",
    "rate.message",
    "rate.star",
    "rate.submit",
    "rate.notNow",
    "menu.title",
    "menu.shop",
    "menu.settings",
    "menu.rate",
    "menu.seasonal",
    "menu.privacy",
    "menu.close",
    "shop.title",
    "shop.tabTubes",
    "shop.tabThemes",
    "shop.random",
    "shop.videoCoins",
};

}  // namespace ScreenTexts

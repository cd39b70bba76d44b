// The text ids the game's screens read from data/texts.json. The start-up check requires each of
// them, so a translation that lost one is refused with a line naming it instead of failing when
// the screen is built; a test builds every screen from exactly these.
#pragma once

#include <string_view>

namespace ScreenTexts {

inline constexpr std::string_view Required[] = {
    // The splash scene.
    "splash.title",
    // The play screen, its settings panel and the save notice.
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
    "settings.reduceMotion",
    "settings.close",
    "settings.language",
    "language.name",
    "save_failed",
    "save_failed_storage_full",
    // The hint and the dead-end banner.
    "play.hint",
    "play.noHint",
    "settings.stuck",
    "stuck.title",
    "stuck.undos",
    "stuck.restartOnly",
    "stuck.undo",
    "stuck.restart",
    // The win screen and its gift bar.
    "win.title",
    "win.reward",
    "win.next",
    "win.triple",
    "win.moreGames",
    "win.giftTitle",
    "win.giftChest",
    "win.giftReady",
    "win.giftToShop",
    "win.poursBest",
    "win.poursOnly",
    // The tutorial.
    "tutorial.lift",
    "tutorial.pour",
    "tutorial.rule",
    // The rating popup.
    "rate.title",
    "rate.message",
    "rate.star",
    "rate.submit",
    "rate.notNow",
    // The menu and the shop.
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
    "settings.consent",
    "seasonal.icon",
    "seasonal.title",
    "seasonal.message",
    "seasonal.ofVideos",
    "seasonal.watch",
    "seasonal.bg.pumpkin",
    "seasonal.tube.pumpkin",
    "seasonal.bg.haunted",
    "seasonal.tube.ghost",
    "seasonal.bg.snowfall",
    "seasonal.tube.candle",
    "seasonal.bg.evergreen",
    "seasonal.tube.star",
    "consent.title",
    "consent.message",
    "consent.note",
    "consent.accept",
    "consent.refuse",
    "tip.sameColour",
    "tip.undo",
    "tip.extraTube",
    "tip.restart",
    "tip.seasonal",
    // The web page's own notices.
    "web.tapToStart",
    "web.canvasName",
    "web.updateReady",
    "web.updateButton",
    "web.noWebGL",
    "web.noWebGLHelp",
    "web.reloading",
};

}  // namespace ScreenTexts

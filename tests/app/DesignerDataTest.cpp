// The designer files' schemas against the shipped data: the data passes, every file has a schema,
// and each kind of fault in each file gives its one line.
#include "app/DesignerData.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <set>
#include <string>

#include "cosmetics/SkinArt.h"
#include "engine/Languages.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

const fs::path ShippedData = fs::path(WS_SOURCE_DIR) / "data";

Json Shipped(const std::string& file) {
    return Json::parse(std::ifstream(ShippedData / file));
}

const DesignerData::File& FileNamed(const std::string& name) {
    for (const DesignerData::File& file : DesignerData::Files())
        if (file.name == name) return file;
    throw std::invalid_argument("no schema for " + name);
}

TEST(DesignerDataTest, TheShippedDataPassesAndEveryDesignerFileHasASchema) {
    EXPECT_NO_THROW(DesignerData::Validate(ShippedData));
    std::set<std::string> checked;
    for (const DesignerData::File& file : DesignerData::Files()) checked.insert(file.name);
    std::set<std::string> shipped;
    for (const auto& entry : fs::directory_iterator(ShippedData))
        if (entry.path().extension() == ".json") shipped.insert(entry.path().filename().string());
    // The local remote document has its own reader, which falls back on the last good values.
    shipped.erase("remote_config.json");
    // The translations are checked against the English file, one for every language.
    for (const Language& language : Languages::All()) {
        if (language.code == Languages::Source) continue;
        EXPECT_EQ(shipped.erase("texts." + std::string(language.code) + ".json"), 1u)
            << language.code;
    }
    EXPECT_EQ(checked, shipped);
}

// A misspelt key in any designer file stops the start, named with its file, wherever it sits:
// at the top of every file whose keys are fixed, and inside a section, a list entry, a named
// member and a section the play screen's reader checks.
TEST(DesignerDataTest, AnUnknownKeyInAnyFileIsAnErrorNamingTheFileAndTheKey) {
    for (const DesignerData::File& file : DesignerData::Files()) {
        // Any text id is a key of the texts, any remote value's name one of the ranges.
        if (file.name == "texts.json" || file.name == "remote_config_ranges.json") continue;
        SCOPED_TRACE(file.name);
        Json document = Shipped(file.name);
        document["colour_typo"] = 1;
        try {
            Validate(document, file.schema, file.name);
            ADD_FAILURE() << "accepted";
        } catch (const DataFileError& e) {
            EXPECT_EQ(e.File(), file.name);
            EXPECT_EQ(std::string(e.what()).rfind(file.name + ": colour_typo: is unknown", 0), 0u)
                << e.what();
        }
    }
    const struct {
        std::string file, pointer, message;
    } nested[] = {
        {"layout.json", "/tube/segmentCuont", "layout.json: tube.segmentCuont: is unknown; "},
        {"tube_skins.json", "/tubeSkins/3/widht",
         "tube_skins.json: tubeSkins[3].widht: is unknown; "},
        {"skin_art.json", "/skins/tube_flask/bottomRond",
         "skin_art.json: skins.tube_flask.bottomRond: is unknown; "},
        {"play_screen.json", "/topBar/coins/panle",
         "play_screen.json: \"topBar.coins.panle\" is unknown: the play screen reads no such "
         "value"},
        {"remote_config_settings.json", "/maxBodyBites",
         "remote_config_settings.json: maxBodyBites: is unknown; "},
    };
    for (const auto& c : nested) {
        SCOPED_TRACE(c.pointer);
        Json document = Shipped(c.file);
        document[Json::json_pointer(c.pointer)] = 1;
        try {
            Validate(document, FileNamed(c.file).schema, c.file);
            ADD_FAILURE() << "accepted";
        } catch (const DataFileError& e) {
            EXPECT_EQ(std::string(e.what()).rfind(c.message, 0), 0u) << e.what();
        }
    }
}

struct Mutation {
    std::string file;
    std::string pointer;
    std::optional<Json> value;  // nothing: the member is removed
    std::string message;
};

TEST(DesignerDataTest, EachFaultOfEachFileGivesOneLineNamingTheFileTheKeyAndTheRule) {
    const std::string colour = "must be a colour \"#RRGGBB\" or \"#RRGGBBAA\"";
    Json elevenColours = Shipped("palette.json")["colors"];
    elevenColours.erase(elevenColours.end() - 1);
    Json fifteenThemes = Shipped("themes.json")["themes"];
    fifteenThemes.erase(fifteenThemes.begin());
    const Mutation cases[] = {
        // The review's reproductions: a count that wrapped to INT_MAX and sizes that hung a frame.
        {"layout.json", "/tube/segmentCount", Json(-2147483649LL),
         "layout.json: tube.segmentCount: must be a whole number from 4 to 16, not -2147483649"},
        {"tube_skins.json", "/tubeSkins/3/width", Json(1e308),
         "tube_skins.json: tubeSkins[3].width: must be a number from 0.3 to 2, not 1e+308"},
        {"tube_skins.json", "/tubeSkins/3/height", Json(1e308),
         "tube_skins.json: tubeSkins[3].height: must be a number from 2 to 8, not 1e+308"},
        {"skin_art.json", "/skins/tube_flask/bottomRound", Json("round"),
         "skin_art.json: skins.tube_flask.bottomRound: must be a number from 0 to 1, not "
         "\"round\""},

        {"levels.json", "/colorCountByLevels/3", Json(13),
         "levels.json: colorCountByLevels[3]: must be a whole number from 1 to 12, not 13"},
        {"levels.json", "/dealSolvableOnly", Json("yes"),
         "levels.json: dealSolvableOnly: must be true or false, not \"yes\""},
        {"hints.json", "/hintCost", Json(-5),
         "hints.json: hintCost: must be a whole number from 0 to 1000000, not -5"},
        {"hints.json", "/screen/glow/color/3", Json(2),
         "hints.json: screen.glow.color[3]: must be a number from 0 to 1, not 2"},
        {"hints.json", "/screen/banner", std::nullopt,
         "hints.json: screen.banner: is missing; it must be an object"},
        {"levels.json", "/colorCountByLevels", Json::array(),
         "levels.json: colorCountByLevels: must be a list of 1 to 1000 entries, not a list of 0 "
         "entries"},
        {"palette.json", "/colors", elevenColours,
         "palette.json: colors: must be a list of 12 entries, not a list of 11 entries"},
        {"palette.json", "/obstacleColor", std::nullopt,
         "palette.json: obstacleColor: is missing; it " + colour},
        {"palette.json", "/cameraColors/2", Json("#12345G"),
         "palette.json: cameraColors[2]: " + colour + ", not \"#12345G\""},
        {"themes.json", "/themes", fifteenThemes,
         "themes.json: themes: must be a list of 16 entries, not a list of 15 entries"},
        {"themes.json", "/themes/5/top", Json("blue"),
         "themes.json: themes[5].top: " + colour + ", not \"blue\""},
        {"tube_skins.json", "/tubeSkins/0/normalView", Json(""),
         "tube_skins.json: tubeSkins[0].normalView: must be a text of 1 to 64 characters, not "
         "\"\""},
        {"tube_skins.json", "/tubeSkins/7/height", Json(std::nan("")),
         "tube_skins.json: tubeSkins[7].height: must be a number from 2 to 8, not nan"},
        {"skin_art.json", "/skins/tube_flask/profile", Json::array({Json::array({0, 1})}),
         "skin_art.json: skins.tube_flask.profile: must be a list of 2 to 32 entries, not a list "
         "of 1 entry"},
        {"skin_art.json", "/skins/tube_star/profile/1", Json::array({0.25, 2}),
         "skin_art.json: skins.tube_star.profile[1]: must be [height from 0 to 1, width from 0 to "
         "1.5]"},
        {"skin_art.json", "/skins", Json::object(),
         "skin_art.json: skins: must hold 1 to 64 skins"},
        {"layout.json", "/tube/segmentCount", Json(4.5),
         "layout.json: tube.segmentCount: must be a whole number from 4 to 16, not 4.5"},
        {"layout.json", "/levelDrawer/tubeWidth", Json(std::numeric_limits<double>::infinity()),
         "layout.json: levelDrawer.tubeWidth: must be a number from 0.3 to 3, not inf"},
        {"layout.json", "/screenInfo/playFieldMinY", Json(8),
         "layout.json: screenInfo: playFieldMinY must be below playFieldMaxY"},
        {"layout.json", "/walls", std::nullopt,
         "layout.json: walls: is missing; it must be an object"},
        {"scenes.json", "/scenes/1", Json("Splash"),
         "scenes.json: scenes: must name two different scenes"},
        {"scenes.json", "/targetFps", Json(0),
         "scenes.json: targetFps: must be a whole number from 15 to 240, not 0"},
        {"scenes.json", "/saveIntervalSeconds/mobile", Json(0),
         "scenes.json: saveIntervalSeconds.mobile: must be a number from 1 to 86400, not 0"},
        {"player_data_object.json", "/fileFormat", Json("XML"),
         "player_data_object.json: fileFormat: must be one of \"Binary\", \"JSON\", not \"XML\""},
        {"player_data_object.json", "/encryptOnMobile", Json("yes"),
         "player_data_object.json: encryptOnMobile: must be true or false, not \"yes\""},
        {"player_data_object.json", "/defaultData/currentTubeSkinId", Json(12),
         "player_data_object.json: defaultData.currentTubeSkinId: must be a whole number from 0 "
         "to 11, not 12"},
        {"player_data_object.json", "/defaultData/themeStates", Json::array({true, 1}),
         "player_data_object.json: defaultData.themeStates[1]: must be true or false, not 1"},
        {"player_data_object.json", "/key", Json("../PlayerData"),
         "player_data_object.json: key: must be usable as a file name, not \"../PlayerData\""},
        {"save_settings.json", "/salt", Json("short"),
         "save_settings.json: salt: must be a text of 13 characters, not \"short\""},
        {"save_settings.json", "/salt", Json("Orin#Wtr$0rt\t"),
         "save_settings.json: salt: must be printable ASCII, not \"Orin#Wtr$0rt\\t\""},
        {"remote_config_settings.json", "/url", Json("ftp://example/config.json"),
         "remote_config_settings.json: url: must start with file://, http:// or https://, not "
         "\"ftp://example/config.json\""},
        {"remote_config_settings.json", "/connectTimeoutSeconds", Json(-1),
         "remote_config_settings.json: connectTimeoutSeconds: must be a number from 0.1 to 60, "
         "not -1"},
        {"ads.json", "/localNetwork/fillRate", Json(1.5),
         "ads.json: localNetwork.fillRate: must be a number from 0 to 1, not 1.5"},
        {"ads.json", "/localNetwork/seed", Json(-1),
         "ads.json: localNetwork.seed: must be a whole number from 0 to 4294967295 or null, not "
         "-1"},
        {"ads.json", "/reachability", Json("wifi"),
         "ads.json: reachability: must be one of \"auto\", \"offline\", \"lan\", \"carrier\", not "
         "\"wifi\""},
        {"ads.json", "/idAdmob1/IdBanner", std::nullopt,
         "ads.json: idAdmob1.IdBanner: is missing; it must be a text of 1 to 128 characters"},
        {"app.json", "/applicationIdentifier", Json("com/orin"),
         "app.json: applicationIdentifier: must be usable as a folder name, not \"com/orin\""},
        {"texts.json", "/win.next", std::nullopt,
         "texts.json: win.next: is missing; a screen reads it"},
        {"texts.json", "/save_failed", Json(5),
         "texts.json: save_failed: must be a text of 1 to 500 characters, or such texts by plural "
         "form (\"one\", \"other\"), not 5"},
        {"texts.json", "/win.poursOnly", Json{{"one", "{pours} pour"}, {"few", "{pours} pours"}},
         "texts.json: [\"win.poursOnly\"]: must be a text of 1 to 500 characters, or such texts by "
         "plural form (\"one\", \"other\")"},
        {"play_screen.json", "/topBar", Json(3),
         "play_screen.json: topBar: must be an object, not 3"},
        {"win_screen.json", "/nextLevelButton/levelCount", Json(0),
         "win_screen.json: nextLevelButton.levelCount: must be a whole number from 1 to 1000000, "
         "not 0"},
        {"campaign.json", "/videoCoins", Json(-300),
         "campaign.json: videoCoins: must be a whole number from 0 to 1000000, not -300"},
        {"campaign.json", "/winCoins", std::nullopt,
         "campaign.json: winCoins: is missing; it must be a whole number from 0 to 1000000"},
        {"daily.json", "/colorCountByWeekday/6", Json(13),
         "daily.json: colorCountByWeekday[6]: must be a whole number from 1 to 12, not 13"},
        {"daily.json", "/colorCountByWeekday", Json::array({5, 6}),
         "daily.json: colorCountByWeekday: must be a list of 7 entries, not a list of 2 entries"},
        {"pour_stars.json", "/twoStarsWithin", Json(0.5),
         "pour_stars.json: twoStarsWithin: must be a number from 1 to 100, not 0.5"},
        {"levels.json", "/difficultyCurve/points/1/level", Json(0),
         "levels.json: difficultyCurve.points: must list levels in ascending order"},
        {"shop.json", "/tubeCost", Json(0),
         "shop.json: tubeCost: must be a whole number from 1 to 1000000000, not 0"},
        {"shop.json", "/flashColor", Json("yellow"),
         "shop.json: flashColor: " + colour + ", not \"yellow\""},
        {"text_cipher.json", "/encryptionKeyPieces", Json("OrinWaterSort"),
         "text_cipher.json: encryptionKeyPieces: must be a list of 1 to 64 entries, not "
         "\"OrinWaterSort\""},
        {"text_cipher.json", "/encryptionKeyPieces", Json::array({"Orin", 7}),
         "text_cipher.json: encryptionKeyPieces: must join into a key of 16 or 24 bytes, not 5"},
        {"text_cipher.json", "/encryptionKeyPieces/1", Json(7.5),
         "text_cipher.json: encryptionKeyPieces: must hold texts and whole numbers only"},
        {"seasonal.json", "/listDataThemeHalloweens/2/sizeTube/1", Json(-40),
         "seasonal.json: listDataThemeHalloweens[2].sizeTube[1]: must be a number from 20 to "
         "600, not -40"},
        {"seasonal.json", "/timeDelayLoadingADs", Json(0),
         "seasonal.json: timeDelayLoadingADs: must be a whole number from 1 to 60, not 0"},
        {"tips.json", "/labels", Json::array(),
         "tips.json: labels: must be a list of 1 to 32 entries, not a list of 0 entries"},
        {"analytics.json", "/maxFileBytes", Json(10),
         "analytics.json: maxFileBytes: must be a whole number from 4096 to 1073741824, not 10"},
        // A burst of thousands of pieces would cost the win's frames far more than the budget.
        {"feel.json", "/confetti/count", Json(5000),
         "feel.json: confetti.count: must be a whole number from 0 to 400, not 5000"},
        {"feel.json", "/confetti/speedMin", Json(20),
         "feel.json: confetti: speedMin must not be above speedMax"},
        {"feel.json", "/press", std::nullopt, "feel.json: press: is missing; it must be an object"},
        {"remote_config_ranges.json", "/speed_water/min", Json("fast"),
         "remote_config_ranges.json: speed_water.min: must be a number from -1000000000 to "
         "1000000000, not "
         "\"fast\""},
    };
    std::set<std::string> filesCovered;
    for (const Mutation& c : cases) {
        SCOPED_TRACE(c.file + " " + c.pointer);
        Json document = Shipped(c.file);
        const Json::json_pointer pointer(c.pointer);
        ASSERT_TRUE(document.contains(pointer)) << "the shipped file has this value";
        if (c.value)
            document[pointer] = *c.value;
        else
            document[pointer.parent_pointer()].erase(pointer.back());
        try {
            Validate(document, FileNamed(c.file).schema, c.file);
            ADD_FAILURE() << "accepted";
        } catch (const DataFileError& e) {
            EXPECT_EQ(e.what(), c.message);
        }
        filesCovered.insert(c.file);
    }
    EXPECT_EQ(filesCovered.size(), DesignerData::Files().size()) << "a case for every file";
}

// The seasonal combos and the tips name texts and pictures of other files; a name that does not
// resolve, or a combo that shows another set than it grants, stops the start with its key.
TEST(DesignerDataTest, NamesAcrossFilesMustResolveToWhatTheComboGrants) {
    struct Case {
        std::string file;
        std::string pointer;
        Json value;
        std::string message;
    };
    const Case cases[] = {
        {"seasonal.json", "/listDataThemeHalloweens/1/nameTube", Json("seasonal.tube.bat"),
         "seasonal.json: listDataThemeHalloweens[1].nameTube: names the text "
         "\"seasonal.tube.bat\", which texts.json lacks"},
        {"seasonal.json", "/listDataThemeHalloweens/0/spriteBg", Json("bg_haunted"),
         "seasonal.json: listDataThemeHalloweens[0].spriteBg: must be theme 12's picture "
         "\"bg_pumpkin\", the theme it grants"},
        {"seasonal.json", "/listDataThemeHalloweens/3/spirteTube", Json("tube_classic_shop"),
         "seasonal.json: listDataThemeHalloweens[3].spirteTube: must be skin 11's shop picture "
         "\"tube_star_shop\", the skin it grants"},
        {"tips.json", "/labels/2", Json("tip.missing"),
         "tips.json: labels[2]: names the text \"tip.missing\", which texts.json lacks"},
        // A translation keeps to English's placeholders and its own language's plural forms.
        {"texts.ru.json", "/win.poursOnly/few", Json("{hodov} хода"),
         "texts.ru.json: text \"win.poursOnly\" has the placeholder {hodov}, which the English "
         "text does not"},
        {"texts.de.json", "/win.poursOnly",
         Json{{"one", "{pours} Zug"}, {"few", "{pours} Züge"}, {"other", "{pours} Züge"}},
         "texts.de.json: text \"win.poursOnly\" has the plural form \"few\", which de does not "
         "have"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file + " " + c.pointer);
        testsupport::TempFolder copy;
        fs::copy(ShippedData, copy.path, fs::copy_options::recursive);
        Json document = Shipped(c.file);
        const Json::json_pointer pointer(c.pointer);
        ASSERT_TRUE(document.contains(pointer));
        document[pointer] = c.value;
        std::ofstream(copy.path / c.file, std::ios::trunc) << document.dump(2);
        try {
            DesignerData::Validate(copy.path);
            ADD_FAILURE() << "accepted";
        } catch (const DataFileError& e) {
            EXPECT_EQ(e.what(), c.message);
        }
    }
}

TEST(DesignerDataTest, OptionalValuesOfTheShippedFilesMayBeLeftOutOrNull) {
    Json ads = Shipped("ads.json");
    ads["localNetwork"]["seed"] = 7;
    EXPECT_NO_THROW(Validate(ads, FileNamed("ads.json").schema, "ads.json"));
    ads["localNetwork"].erase("seed");
    EXPECT_NO_THROW(Validate(ads, FileNamed("ads.json").schema, "ads.json"));
    Json record = Shipped("player_data_object.json");
    record["defaultData"]["tubeSkinStates"] = nullptr;
    record["defaultData"].erase("themeStates");
    record["defaultData"]["gameCount"] = 3;
    EXPECT_NO_THROW(
        Validate(record, FileNamed("player_data_object.json").schema, "player_data_object.json"));
    Json levels = Shipped("levels.json");
    levels.erase("dealSolvableOnly");
    EXPECT_NO_THROW(Validate(levels, FileNamed("levels.json").schema, "levels.json"));
}

// The art is read once: a bad file is reported once and remembered, not re-parsed by every tube
// in every frame. Run in a child process, as the art is process-wide.
TEST(DesignerDataDeathTest, ABadSkinArtFileIsReadOnceAndItsFaultRemembered) {
    testsupport::TempFolder folder;
    fs::copy(ShippedData, folder.path / "data");
    const fs::path art = folder.path / "data" / "skin_art.json";
    Json bad = Shipped("skin_art.json");
    bad["skins"]["tube_flask"]["bottomRound"] = "round";
    std::ofstream(art) << bad.dump();
    const std::string expected = art.string() +
                                 ": skins.tube_flask.bottomRound: must be a number from 0 to 1, "
                                 "not \"round\"";
    const auto fault = [] {
        try {
            SkinArt::Shared();
        } catch (const DataFileError& e) {
            return std::string(e.what());
        }
        return std::string("accepted");
    };
    EXPECT_EXIT(
        {
            setenv("WATERSORT_ASSETS_DIR", (folder.path / "data").c_str(), 1);
            if (fault() != expected) std::exit(2);
            fs::copy_file(ShippedData / "skin_art.json", art, fs::copy_options::overwrite_existing);
            // Mended on disk, yet the first read's fault stands: the file is not read again.
            std::exit(fault() == expected ? 0 : 3);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace

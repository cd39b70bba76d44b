// The play screen's layout file: the game's own reads whole; a damaged value is refused with the
// file and the value's key named.
#include "app/PlayScreenLayout.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/AssetPath.h"
#include "support/TempFolder.h"

namespace {

// Tests reading the play screen's layout from the game's own file, from damaged copies of it and
// from text that is not JSON. The damage cases share one parameterised test: it walks to a dotted
// key in a fresh document from GameLayout, removes or replaces that value, writes the result to a
// temporary folder and reads it back. As the rest of the document is the real one, the refusal
// must come from the damage.
nlohmann::json GameLayout() {
    return nlohmann::json::parse(std::ifstream(AssetPath(PlayScreenLayout::DataFileName)));
}

TEST(PlayScreenLayout, TheGamesLayoutReadsWhole) {
    const PlayScreenLayout layout = PlayScreenLayout::ReadFromAssets();
    EXPECT_EQ(layout.referenceResolution, (Vector2{1080, 1920}));
    EXPECT_GT(layout.bottomBar.room, layout.bottomBar.fromBottom) << "the bar fits its room";
    EXPECT_LT(layout.settings.rowYs[0], layout.settings.rowYs[2]) << "rows top to bottom";
    EXPECT_EQ(layout.ink, (Color{0.16f, 0.18f, 0.28f, 1}));
}

// A null value stands for removal, so a case cannot put a JSON null into the file.
struct Damage {
    const char* name;
    const char* key;       // dotted
    nlohmann::json value;  // null: the key is removed
    const char* says;
};

// GoogleTest finds this by its argument's namespace and prints the name instead of the struct's
// bytes.
void PrintTo(const Damage& d, std::ostream* os) {
    *os << d.name;
}

class PlayScreenLayoutDamage : public ::testing::TestWithParam<Damage> {};

TEST_P(PlayScreenLayoutDamage, IsRefusedNamingTheFileAndTheKey) {
    nlohmann::json doc = GameLayout();
    const std::string key = GetParam().key;
    nlohmann::json* node = &doc;
    std::size_t start = 0;
    // For "topBar.level.textSize" the dots are at 6 and 12, so start goes 0, 7, 13 and "textSize"
    // is left as the last step. A key without a dot skips the loop and stays at the root.
    for (std::size_t dot; (dot = key.find('.', start)) != std::string::npos; start = dot + 1)
        node = &(*node)[key.substr(start, dot - start)];
    const std::string last = key.substr(start);
    if (GetParam().value.is_null())
        node->erase(last);
    else
        (*node)[last] = GetParam().value;
    testsupport::TempFolder folder;
    const auto file = folder.path / "play_screen.json";
    std::ofstream(file) << doc.dump();
    try {
        PlayScreenLayout::Read(file);
        FAIL() << "accepted";
    } catch (const std::runtime_error& e) {
        const std::string message = e.what();
        EXPECT_NE(message.find(file.string()), std::string::npos) << message;
        // Only the opening quote is matched, so the message may continue after the key.
        EXPECT_NE(message.find("\"" + key), std::string::npos) << message;
        EXPECT_NE(message.find(GetParam().says), std::string::npos) << message;
    }
}

// The last argument names each case; GoogleTest requires these names to be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Values, PlayScreenLayoutDamage,
    ::testing::Values(
        Damage{"MissingNumber", "topBar.level.textSize", nullptr, "missing"},
        Damage{"MissingSection", "saveNotice", nullptr, "missing"},
        Damage{"TextForNumber", "bottomBar.room", "tall", "a number"},
        Damage{"ShortPoint", "badge.at", nlohmann::json::array({80}), "[x, y]"},
        Damage{"FlatSize", "settings.cardSize", nlohmann::json::array({860, 0}), "more than 0"},
        Damage{"ColourOutOfRange", "colors.ink", nlohmann::json::array({0.1, 2, 0.3, 1}), "0 to 1"},
        Damage{"ShareOverOne", "topBar.maxShare", 1.5, "0 to 1"}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(PlayScreenLayout, AFileThatIsNotJsonIsNamed) {
    testsupport::TempFolder folder;
    const auto file = folder.path / "play_screen.json";
    std::ofstream(file) << "{\"referenceResolution\": [1080,";
    // The JSON library's own exceptions do not derive from std::runtime_error, so an untranslated
    // parse error would escape this catch and fail the test.
    try {
        PlayScreenLayout::Read(file);
        FAIL() << "accepted";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find(file.string()), std::string::npos) << e.what();
    }
}

}  // namespace

// The skins' art and the play screen's value displays.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <set>

#include "cosmetics/BackgroundDisplayer.h"
#include "cosmetics/ThemeManager.h"
#include "cosmetics/TubeSkinManager.h"
#include "engine/AssetPath.h"
#include "engine/QuadRenderer.h"
#include "engine/UIText.h"
#include "flow/UndoButton.h"
#include "framework/BigNumberStringUnited.h"
#include "support/ScreenFixture.h"

namespace testsupport {
namespace {

// Checks the outlines of the tube skins, then the values, words and background that the play
// screen shows. The shape tests are pure geometry: outlines are tested for bounds, symmetry and
// distinctness, and their hulls with the cross product here, which is positive when b lies left of
// the line from o to a and zero when it lies on it. The window tests change the player's record or
// a displayer's picture, run at least one frame so the screen catches up, and read back label text
// or pixels.
float Cross(Vector2 o, Vector2 a, Vector2 b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

TEST(SkinArtShapes, EverySkinHasItsOwnSymmetricSilhouette) {
    const SkinArt& art = SkinArt::Shared();
    // Equal outlines collapse into one entry, so a shared silhouette leaves the set smaller than
    // the number of shapes it is compared with at the end.
    std::set<std::vector<std::pair<float, float>>> silhouettes;
    for (const TubeSkin& skin : TubeSkinManager::ReadSkins(AssetPath("tube_skins.json"))) {
        SCOPED_TRACE(skin.normalView);
        ASSERT_TRUE(art.shapes.contains(skin.normalView));
        const std::vector<Vector2> outline =
            art.ShapeFor(skin.normalView).Outline(skin.width, skin.height);
        ASSERT_GE(outline.size(), 4u);
        std::vector<std::pair<float, float>> points;
        float top = 0;
        for (const Vector2 p : outline) {
            // x is measured from the tube's axis and y from its bottom, hence half the width to
            // either side but the full height upwards.
            EXPECT_LE(std::abs(p.x), skin.width / 2 + 1e-4f);
            EXPECT_GE(p.y, -1e-4f);
            EXPECT_LE(p.y, skin.height + 1e-4f);
            top = std::max(top, p.y);
            // Points are kept in thousandths of the skin's own size, so a mere difference in size
            // doesn't count as a new silhouette: x 0.25 in a width of 0.5 becomes 500.
            points.emplace_back(std::round(p.x * 1000 / skin.width),
                                std::round(p.y * 1000 / skin.height));
            // Mirror image: every point's partner across the axis is in the outline too.
            const bool mirrored = std::any_of(outline.begin(), outline.end(), [p](Vector2 q) {
                // A point on the axis is its own partner, since its x is zero.
                return std::abs(q.x + p.x) < 1e-4f && std::abs(q.y - p.y) < 1e-4f;
            });
            EXPECT_TRUE(mirrored) << p.x << "," << p.y;
        }
        // The bounds above would also pass an outline that is too short; this one makes it reach
        // the full height.
        EXPECT_NEAR(top, skin.height, 1e-4f);
        silhouettes.insert(points);

        // The liquid clips to the hull: convex, and around every point of the silhouette.
        const std::vector<Vector2> hull = SkinArt::ConvexHull(outline);
        ASSERT_GE(hull.size(), 3u);
        // The hull must run counter-clockwise, with each outline point on or to the left of each
        // edge. The modulo closes the loop: with four points, the last edge runs from point 3 back
        // to point 0.
        for (std::size_t i = 0; i < hull.size(); ++i) {
            const Vector2 a = hull[i];
            const Vector2 b = hull[(i + 1) % hull.size()];
            for (const Vector2 p : outline) EXPECT_GE(Cross(a, b, p), -1e-4f);
        }
    }
    EXPECT_EQ(silhouettes.size(), art.shapes.size()) << "two skins share a silhouette";
}

// An unknown name yields a usable fallback shape rather than an exception.
TEST(SkinArtShapes, AnUnknownPictureGetsThePlainGlass) {
    const SkinShape& plain = SkinArt::Shared().ShapeFor("no such picture");
    EXPECT_EQ(plain.profile.size(), 2u);
    EXPECT_FLOAT_EQ(plain.bottomRound, 1);
}

TEST(SkinArtShapes, AMalformedFileIsNamed) {
    const auto file = std::filesystem::temp_directory_path() / "ws-skin-art-bad.json";
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the file is read back.
    std::ofstream(file) << R"({"skins": {"tube_x": {"profile": [[0, 1]]}}})";
    try {
        SkinArt::Read(file);
        // Reached only if the read returns normally, which would mean that the bad profile got
        // through.
        ADD_FAILURE() << "a one-point profile was accepted";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find(file.string()), std::string::npos) << e.what();
    }
    std::filesystem::remove(file);
}

class PlayDisplaysTest : public PlayScreenFixture {
protected:
    // Reads the label on the named object itself, or on its child when one is given, as with the
    // coins. The bar, the object and the child must all exist.
    std::string Shown(const std::string& bar, const std::string& name,
                      const std::string& child = "") {
        GameObject* object = screen->Canvas()->FindChild(bar)->FindChild(name);
        if (!child.empty()) object = object->FindChild(child);
        return object->Get<UIText>()->text;
    }
};

TEST_F(PlayDisplaysTest, TheLevelAndCoinsFollowTheRecord) {
    const int first = playerData->Data().Level();
    // The record counts levels from zero and the display from one, so a record of 0 reads LEVEL1.
    EXPECT_EQ(Shown("TopBar", "Level"), "LEVEL" + std::to_string(first + 1));
    playerData->Data().LevelUp();
    rig->RunFrames(1);
    EXPECT_EQ(Shown("TopBar", "Level"), "LEVEL" + std::to_string(first + 2));
    for (const double coins : {250.0, 12'500.0, 3'400'000.0}) {
        // AddCoins takes a difference, so the present total is subtracted first: going from 250 to
        // 12,500 adds 12,250.
        playerData->Data().AddCoins(coins - playerData->Data().Coins());
        rig->RunFrames(60);  // past the reward's count-up
        EXPECT_EQ(Shown("TopBar", "Coins", "Text"),
                  Orin::Core::BigNumberStringUnited::ToLargeNumberString(coins));
    }
}

TEST_F(PlayDisplaysTest, TheUndoBadgeShowsTheStockOrTheVideoSign) {
    UndoButton& undo = *screen->Game().undoButton;
    GameObject& count = *undo.gameObject().FindChild("Count");
    rig->RunFrames(1);
    // The count and the video sign exclude each other; with undos in stock only the count is up.
    EXPECT_TRUE(count.activeSelf());
    EXPECT_EQ(count.FindChild("Text")->Get<UIText>()->text, undo.countText);
    EXPECT_FALSE(undo.videoObject->activeSelf());
}

// The words on the play screen are the text file's; the rest are numbers (counts, coins, the
// level after its prefix). The ad network's own panel is not the game's to word.
TEST_F(PlayDisplaysTest, EveryWordOnTheScreenComesFromTheTextFile) {
    const nlohmann::json file = nlohmann::json::parse(std::ifstream(AssetPath("texts.json")));
    std::set<std::string> words;
    for (const auto& [id, text] : file.items())
        if (text.is_string()) words.insert(text.get<std::string>());
    const std::string prefix = file.at("play.levelPrefix").get<std::string>();
    // Judged by characters alone: digits, separators and the size letters pass, as in 12.5K, while
    // an empty text does not.
    const auto number = [](const std::string& text) {
        return !text.empty() && text.find_first_not_of("0123456789.,KMBT") == std::string::npos;
    };
    int seen = 0;
    // A depth-first walk with its own stack. It doesn't ask whether an object is active, so the
    // labels of hidden panels are checked too.
    std::vector<const GameObject*> open{screen->Canvas()};
    while (!open.empty()) {
        const GameObject* object = open.back();
        open.pop_back();
        // Skipped before its children are pushed, which leaves out everything beneath it as well.
        if (object->name() == "AdOverlay") continue;
        for (const GameObject* child : object->children()) open.push_back(child);
        const UIText* label = object->Get<UIText>();
        if (!label || label->text.empty()) continue;
        ++seen;
        // With LEVEL as the prefix, LEVEL12 passes because the remainder, 12, is a number.
        const bool levelDisplay =
            label->text.starts_with(prefix) && number(label->text.substr(prefix.size()));
        EXPECT_TRUE(words.contains(label->text) || levelDisplay || number(label->text))
            << object->name() << ": '" << label->text << "'";
    }
    // Without a lower bound, a walk that found no labels would pass.
    EXPECT_GE(seen, 12) << "the bars, the settings and the win card were walked";
}

// The painted background is the theme the scene's background displayer names: the chosen one,
// at once when the player chooses another.
TEST_F(PlayDisplaysTest, TheBackgroundPaintsTheThemeTheDisplayerNames) {
    rig->GetEngine().Find("FadeSceneGamePlay")->Hide();  // the fade-in covers the first second
    const ThemeManager& themes = *screen->Game().themeManager;
    // Runs a frame before reading, so the pixel shows the latest change. It lies close to the top
    // edge, where the theme's top colour is expected.
    const auto topLeft = [this] {
        rig->RunFrames(1);
        return rig->Pixel(4, 2);
    };
    const int other = 2;
    // If this theme were already chosen, the change below would prove nothing.
    ASSERT_NE(playerData->Data().CurrentThemeId(), other);
    const SDL_Color before = topLeft();
    EXPECT_TRUE(CloseColour(before, ToSdl(themes.GetCurrentTheme().top), 8)) << Describe(before);
    playerData->Data().UnlockTheme(other);
    playerData->Data().ChangeTheme(other);
    const SDL_Color after = topLeft();
    EXPECT_TRUE(CloseColour(after, ToSdl(themes.GetTheme(other).top), 8)) << Describe(after);
    // The painter follows the name on the displayer's picture, not the record by itself.
    screen->Game().backgroundDisplayer->backgroundImage->sprite = themes.GetTheme(5).sprite;
    // The record still holds theme 2 at this point, so the colour of theme 5 can only have come
    // through the sprite.
    const SDL_Color named = topLeft();
    EXPECT_TRUE(CloseColour(named, ToSdl(themes.GetTheme(5).top), 8)) << Describe(named);
}

}  // namespace
}  // namespace testsupport

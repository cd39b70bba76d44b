// The generic game-over counter with fixed thresholds: which game overs ask for a rating and
// which show an advertisement, restarts counting a fraction, and the count kept in preferences.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "flow/DumbAskRatingLogic.h"
#include "flow/GameOverActionController.h"
#include "platform/headless/HeadlessHarness.h"
#include "support/TempFolder.h"

namespace {

// Drives the game-over counter and records which of its two events each game over raises. The
// controller asks the rating logic on the same object and keeps its count, threshold index and
// rated flag in preferences, which the tests read and write directly. Handlers append "ads" or
// "ask" to a shared list, and Take empties it between steps.
class GameOverActionControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Created before the scene, since the controller is given a raw pointer to it.
        prefs = std::make_unique<PlayerPrefs>(folder.path);
        harness.Build([&](Scene& scene) {
            GameObject& object = scene.Create("GameOver");
            auto& logic = object.Add<DumbAskRatingLogic>();
            logic.askRatingThresholds = {3, 10};
            controller = &object.Add<GameOverActionController>();
            controller->askRatingLogic = &logic;
            controller->prefs = prefs.get();
            controller->onShouldShowAds.Bind([this] { raised.emplace_back("ads"); });
            controller->onShouldShowAskRating.Bind([this] { raised.emplace_back("ask"); });
        });
    }

    // Leaves the list empty, so each check sees only what was raised since the last one.
    std::vector<std::string> Take() { return std::exchange(raised, {}); }

    // Members are destroyed in reverse order: the harness with its controller goes first, then the
    // preferences it points to, then the folder they live in.
    testsupport::TempFolder folder;
    std::unique_ptr<PlayerPrefs> prefs;
    HeadlessHarness harness;
    GameOverActionController* controller = nullptr;
    std::vector<std::string> raised;
};

TEST_F(GameOverActionControllerTest, AsksAtTheThresholdsAndShowsAdsOtherwise) {
    controller->GameOvered();
    controller->GameOvered();
    EXPECT_EQ(Take(), (std::vector<std::string>{"ads", "ads"}));
    // The third game over brings the count to exactly 3, the first threshold; the index then moves
    // on to 10.
    controller->GameOvered();
    EXPECT_EQ(Take(), (std::vector<std::string>{"ask"}));
    EXPECT_EQ(prefs->GetInt(GameOverActionController::NextAskRatingThresholdIdKey), 1);

    // 3.2 to 3.8 round up to 4, which is no threshold.
    for (int i = 0; i < 4; ++i) controller->GameRestaredWithoutLoadingScene();
    EXPECT_EQ(Take(), (std::vector<std::string>(4, "ads")));
    // Each restart adds 0.2, so 3 + 4 * 0.2 = 3.8; compared with a tolerance because the float sum
    // is not exact.
    EXPECT_NEAR(prefs->GetFloat(GameOverActionController::GamesCountKey), 3.8f, 1e-5f);
}

TEST_F(GameOverActionControllerTest, TheCountLivesInThePreferencesAndARatedPlayerIsNotAsked) {
    // Written behind the controller's back: it must read the stored count on each call. 9 + 1
    // meets the threshold 10 at index 1.
    prefs->SetFloat(GameOverActionController::GamesCountKey, 9);
    prefs->SetInt(GameOverActionController::NextAskRatingThresholdIdKey, 1);
    controller->GameOvered();
    EXPECT_EQ(Take(), (std::vector<std::string>{"ask"}));
    // Past the last threshold nothing more is asked.
    prefs->SetFloat(GameOverActionController::GamesCountKey, 2);
    prefs->SetInt(GameOverActionController::NextAskRatingThresholdIdKey, 0);
    controller->SetRated();
    EXPECT_EQ(prefs->GetInt(GameOverActionController::IsRatedKey), 1);
    // The count reaches 3 at index 0, which would ask; only the rated flag turns it into an
    // advertisement.
    controller->GameOvered();
    EXPECT_EQ(Take(), (std::vector<std::string>{"ads"}));
}

TEST(DumbAskRatingLogicTest, ComparesTheCountRoundedUpWithTheThresholdAtItsIndex) {
    DumbAskRatingLogic logic;
    logic.askRatingThresholds = {3, 10};
    // The match is equality after rounding up, not "at least": 2.2 becomes 3 and asks, 3.2 becomes
    // 4 and does not. An index outside the list, 2 or -1, never asks.
    const struct {
        int id;
        float count;
        bool ask;
    } cases[] = {{0, 2, false}, {0, 2.2f, true}, {0, 3, true},   {0, 3.2f, false},
                 {1, 3, false}, {1, 10, true},   {2, 10, false}, {-1, 3, false}};
    for (const auto& c : cases)
        EXPECT_EQ(logic.ShouldAskRating(c.id, c.count), c.ask) << c.id << " " << c.count;
}

}  // namespace

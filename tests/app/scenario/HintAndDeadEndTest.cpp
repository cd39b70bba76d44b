// The hint and the dead-end notice in the real gameplay scene with its play screen, driven
// through taps: what a hint costs, what it shows, and the banner after a pour into a dead end.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <variant>

#include "app/HintControls.h"
#include "app/PlayScreen.h"
#include "engine/UIToggle.h"
#include "flow/hints/DeadEndWatcher.h"
#include "flow/hints/HintManager.h"
#include "flow/hints/LiveTubes.h"
#include "puzzle/Solver.h"
#include "support/GameplayFixture.h"
#include "support/WithoutWorkerThreads.h"

using namespace testsupport;

namespace {

class HintAndDeadEndTest : public PlayFixture {
protected:
    void BuildWithScreen() {
        afterGameplay = [this](Scene& s, const GameplayScene& built) {
            screen = &PlayScreen::Build(s, built, nullptr);
        };
        BuildScene();
        for (HintControls* found : harness->GetEngine().LiveComponents<HintControls>())
            controls = found;
        ASSERT_NE(controls, nullptr);
    }
    HintManager& Hints() const { return *game.hintManager; }
    DeadEndWatcher& Watcher() const { return *game.deadEndWatcher; }
    void SetCoins(double coins) {
        PlayerData& data = playerData->Data();
        data.SpendCoins(data.Coins());
        data.AddCoins(coins);
    }
    // Frames until the worker has decided the position on screen.
    bool Decided() {
        return harness->RunUntil(
            [this] { return !Watcher().Deciding() && Watcher().Verdict().has_value(); }, 100'000);
    }
    std::vector<SolverTube> Live() const { return LiveTubes::Of(game.levelDrawer->ActiveTubes()); }
    int HintEvents(const std::string& paid) const {
        int count = 0;
        for (const auto& event : analytics->Events())
            if (event.name == "hint_used")
                for (const auto& parameter : event.parameters)
                    if (parameter.name == "hint_paid" &&
                        std::get_if<std::string>(&parameter.value) &&
                        *std::get_if<std::string>(&parameter.value) == paid)
                        ++count;
        return count;
    }

    PlayScreen* screen = nullptr;
    HintControls* controls = nullptr;
};

constexpr int Green = 3, Red = 5, Blue = 7;

// Solvable; pouring 2 -> 3 and then 0 -> 2 leaves no solution.
LevelEntry IntoADeadEnd() {
    return MakeLevel({{{Red, 1}, {Green, 1}, {Red, 1}, {Green, 1}},
                      {{Blue, 2}, {Green, 1}, {Red, 1}},
                      {{Red, 1}, {Blue, 1}, {Green, 1}, {Blue, 1}},
                      {}});
}

TEST_F(HintAndDeadEndTest, AHintCostsItsCoinsOnceAndShowsTheFirstPourOfAShortestSolution) {
    BuildWithScreen();
    Draw(IntoADeadEnd());
    SetCoins(120);
    const SolverResult shortest = Solver().Solve(Live());
    ASSERT_EQ(shortest.solvability, Solvability::Solvable);

    EXPECT_EQ(Hints().RequestHint(), HintManager::Outcome::Shown);
    ASSERT_TRUE(Hints().ShownHint());
    EXPECT_EQ(playerData->Data().Coins(), 120 - Hints().hintCost);
    EXPECT_EQ(Hints().SolutionLength(), shortest.moves.size());
    // Asked again for the same position (the key, say): shown again, not charged again.
    screen->Hint();
    EXPECT_EQ(playerData->Data().Coins(), 120 - Hints().hintCost);
    EXPECT_EQ(HintEvents("coins"), 1);

    const SolverMove move = *Hints().ShownHint();
    Pour(static_cast<std::size_t>(move.from), static_cast<std::size_t>(move.to));
    harness->RunFrames(1);
    EXPECT_FALSE(Hints().ShownHint()) << "the pour takes the hint away";
    const SolverResult after = Solver().Solve(Live());
    ASSERT_EQ(after.solvability, Solvability::Solvable);
    EXPECT_EQ(after.moves.size() + 1, shortest.moves.size());
}

// The glow and the arrow go as the giver sets off, not once the liquid has settled.
TEST_F(HintAndDeadEndTest, APourTakesTheHintAwayAsItBegins) {
    BuildWithScreen();
    Draw(IntoADeadEnd());
    SetCoins(100);
    ASSERT_EQ(Hints().RequestHint(), HintManager::Outcome::Shown);
    const SolverMove move = *Hints().ShownHint();
    const auto from = static_cast<std::size_t>(move.from);
    Tap(from);
    harness->RunFrames(2);
    EXPECT_TRUE(Hints().ShownHint()) << "lifting the giver keeps it";
    Tap(static_cast<std::size_t>(move.to));
    for (int i = 0; i < 120 && Move(from).State() != TubeMovementState::Giving; ++i)
        harness->RunFrames(1);
    ASSERT_EQ(Move(from).State(), TubeMovementState::Giving);
    harness->RunFrames(1);
    EXPECT_FALSE(Hints().ShownHint());
}

TEST_F(HintAndDeadEndTest, LiftingAnotherTubeTakesTheHintAway) {
    BuildWithScreen();
    Draw(IntoADeadEnd());
    SetCoins(100);
    ASSERT_EQ(Hints().RequestHint(), HintManager::Outcome::Shown);
    const SolverMove move = *Hints().ShownHint();
    std::size_t other = 0;
    while (static_cast<std::int32_t>(other) == move.from ||
           static_cast<std::int32_t>(other) == move.to)
        ++other;
    Tap(other);
    harness->RunFrames(2);
    EXPECT_FALSE(Hints().ShownHint());
}

TEST_F(HintAndDeadEndTest, NoHintIsFreeAndShortCoinsAskForAVideo) {
    BuildWithScreen();
    SetCoins(100);
    // Two full mixed tubes and no room: nothing to hint.
    Draw(MakeLevel({{{Green, 2}, {Red, 2}}, {{Red, 2}, {Green, 2}}}));
    EXPECT_EQ(Hints().RequestHint(), HintManager::Outcome::NoHint);
    harness->RunFrames(1);
    EXPECT_TRUE(controls->NoHintNoticeShown());
    EXPECT_EQ(playerData->Data().Coins(), 100);

    // Undecided within the budget: also "No hint here", also free.
    Draw(IntoADeadEnd());
    Hints().stateBudget = 1;
    EXPECT_EQ(Hints().RequestHint(), HintManager::Outcome::NoHint);
    EXPECT_EQ(playerData->Data().Coins(), 100);
    Hints().stateBudget = 0;

    // Coins short: the ad policy is asked; with no ad service nothing is shown or spent.
    SetCoins(Hints().hintCost - 1);
    Draw(IntoADeadEnd());
    EXPECT_EQ(Hints().RequestHint(), HintManager::Outcome::VideoAsked);
    EXPECT_FALSE(Hints().ShownHint());
    EXPECT_EQ(playerData->Data().Coins(), Hints().hintCost - 1);
    EXPECT_EQ(HintEvents("coins") + HintEvents("video"), 0);
}

TEST_F(HintAndDeadEndTest, ADeadEndReachedByTapsShowsTheBannerWithTheUndosBack) {
    BuildWithScreen();
    Draw(IntoADeadEnd());
    ASSERT_TRUE(Decided());
    EXPECT_FALSE(Watcher().DeadEnd());
    EXPECT_FALSE(controls->BannerShown());

    Pour(2, 3);
    ASSERT_TRUE(Decided());
    harness->RunFrames(1);
    EXPECT_TRUE(controls->BannerShown());
    EXPECT_EQ(controls->BannerDetail(), "1 undo brings back a solvable position");

    Pour(0, 2);
    ASSERT_TRUE(Decided());
    harness->RunFrames(1);
    ASSERT_TRUE(controls->BannerShown());
    EXPECT_EQ(Watcher().Verdict()->undosToSolvable, 2);
    EXPECT_EQ(controls->BannerDetail(), "2 undos bring back a solvable position");

    // Two undos through the screen: solvable again, the banner goes.
    screen->Undo();
    ASSERT_TRUE(Settle());
    screen->Undo();
    ASSERT_TRUE(Settle());
    ASSERT_TRUE(Decided());
    harness->RunFrames(1);
    EXPECT_FALSE(Watcher().DeadEnd());
    EXPECT_FALSE(controls->BannerShown());
}

TEST_F(HintAndDeadEndTest, WithoutThreadsTheDeadEndIsDecidedOnTheMainThread) {
    // The browser page's way: every decision is made between frames, none left running.
    testsupport::WithoutWorkerThreads noThreads;
    BuildWithScreen();
    Draw(IntoADeadEnd());
    ASSERT_TRUE(Decided());
    EXPECT_FALSE(Watcher().DeadEnd());
    Pour(2, 3);
    ASSERT_TRUE(Decided());
    harness->RunFrames(1);
    EXPECT_FALSE(Watcher().Deciding());
    EXPECT_TRUE(controls->BannerShown());
    EXPECT_EQ(Watcher().Verdict()->undosToSolvable, 1);
}

TEST_F(HintAndDeadEndTest, TheToggleOffHidesTheBanner) {
    BuildWithScreen();
    Draw(IntoADeadEnd());
    Pour(2, 3);
    ASSERT_TRUE(Decided());
    harness->RunFrames(1);
    ASSERT_TRUE(controls->BannerShown());
    ASSERT_NE(controls->StuckToggle(), nullptr);
    EXPECT_TRUE(controls->StuckToggle()->isOn()) << "on by default";
    controls->StuckToggle()->SetIsOn(false);
    harness->RunFrames(2);
    EXPECT_FALSE(controls->BannerShown());
    EXPECT_FALSE(Watcher().watching);
}

}  // namespace

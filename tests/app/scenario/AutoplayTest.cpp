// The autoplay bot in the real gameplay scene: it wins dealt levels through taps, restarts what
// the solver cannot sort, and stops on a pour that breaks the bookkeeping; the guard it uses.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "app/Autoplay.h"
#include "app/InvariantGuard.h"
#include "flow/hints/HintManager.h"
#include "platform/headless/HeadlessPlatform.h"
#include "puzzle/Solver.h"
#include "support/GameplayFixture.h"

using namespace testsupport;

namespace {

// Drives the installed bot through the headless gameplay scene and compares its reports with what
// the test measures on its own. An autoplay test builds the scene, may draw its own layout over
// the dealt one, subscribes its observers, then installs the bot with StartBot and advances frames
// with RunToEnd. Subscribing before StartBot matters, since the recorded order must include the
// first beat. The guard test runs without a bot: it draws a layout, damages it and compares the
// returned fault list as a whole.
constexpr int Green = 3, Red = 5;

class AutoplayTest : public PlayFixture {
protected:
    // Plays from the record's level; the scene has dealt it already.
    Autoplay& StartBot(int levels) {
        // The reference leaves the Build callback through this pointer, so the callback must have
        // run by the time Build returns; otherwise the return below would dereference null.
        Autoplay* installed = nullptr;
        harness->Build([&](Scene& scene) {
            installed = &Autoplay::Install(
                scene, game, [this](Vector2 world) { harness->Platform().TapWorld(world); },
                levels);
        });
        return *installed;
    }
    // The frame cap turns a bot that does not finish into a failed assertion instead of an endless
    // loop. At 60 frames a second, 60,000 frames are 1,000 s of game time.
    bool RunToEnd(const Autoplay& bot, int maxFrames = 60'000) {
        return harness->RunUntil([&] { return bot.Finished(); }, maxFrames);
    }
};

TEST_F(AutoplayTest, WinsDealtLevelsOneAfterAnotherInShortestPours) {
    const int first = 3, levels = 4;
    // Set before BuildScene, because the scene deals the level of the record while it is being
    // built.
    playerData->Data().SetMaxLevelReached(first);
    playerData->Data().SetCurrentLevel(first);
    BuildScene();
    // The shortest sorting of each deal, worked out on the entry as dealt.
    std::map<int, std::size_t> shortest;
    // Must run while the deal is current, as the spawner offers one entry at a time. A second deal
    // of the same levelId would replace the first figure.
    const auto note = [&] {
        const LevelEntry& deal = *game.levelSpawner->CurrentLevelEntry();
        shortest[deal.levelId] = Solver().Solve(deal).moves.size();
    };
    // The first level was dealt inside BuildScene, before the subscription below exists, so it is
    // noted by hand. This is also why the expected order starts with "beat" and has three "dealt"
    // for four levels.
    note();
    std::vector<std::string> order;
    Orin::Core::Subscription dealt = game.levelSpawner->OnSpawnedLevelEntry.Subscribe([&] {
        note();
        order.emplace_back("dealt");
    });
    Orin::Core::Subscription beat =
        game.gameStateManager->OnBeforeBeat.Subscribe([&] { order.emplace_back("beat"); });
    int hintsShown = 0;
    Orin::Core::Subscription hinted = game.hintManager->OnHintChanged.Subscribe([&] {
        // A change that leaves no hint on show is not counted, so the total can be compared with
        // the number of pours.
        if (game.hintManager->ShownHint()) ++hintsShown;
    });

    Autoplay& bot = StartBot(levels);
    ASSERT_TRUE(RunToEnd(bot));
    EXPECT_EQ(bot.Fault(), "");
    ASSERT_EQ(bot.Reports().size(), static_cast<std::size_t>(levels));
    const auto counts = GameplaySceneBuilder::Settings::ReadFromAssets().colorCountByLevels;
    for (int i = 0; i < levels; ++i) {
        const Autoplay::LevelReport& report = bot.Reports()[static_cast<std::size_t>(i)];
        SCOPED_TRACE(Autoplay::FormatLine(report));
        EXPECT_EQ(report.level, first + i);
        EXPECT_EQ(report.colours, counts.at(static_cast<std::size_t>(report.level)));
        EXPECT_EQ(report.restarts, 0);
        EXPECT_EQ(static_cast<std::size_t>(report.pours), shortest.at(report.level));
        EXPECT_NEAR(report.seconds, report.frames * HeadlessPlatform::kFrameSeconds, 1e-3);
    }
    // Winning levels 3 to 6 leaves the record at 7.
    EXPECT_EQ(playerData->Data().Level(), first + levels);
    EXPECT_EQ(State(), GameState::Over) << "no level is started after the last";
    // The first tap starts the first level; each next one is entered as play, then dealt.
    EXPECT_EQ(order, (std::vector<std::string>{"beat", "beat", "dealt", "beat", "dealt", "beat",
                                               "dealt"}));
    // The expected count is the last level's pours alone, so the undo history has to start afresh
    // with a new level.
    EXPECT_EQ(game.undoManager->UndoSteps().size(),
              static_cast<std::size_t>(bot.Reports().back().pours))
        << "every pour went through the tubes' own tap path";
    // Summed over the whole run, because hintsShown is not reset between levels.
    int pours = 0;
    for (const Autoplay::LevelReport& report : bot.Reports()) pours += report.pours;
    EXPECT_EQ(hintsShown, pours) << "every pour was the hint's";
    const std::vector<std::string> names = EventNames();
    EXPECT_EQ(std::count(names.begin(), names.end(), "hint_used"), 0)
        << "the bot's free hints are not reported";
}

TEST_F(AutoplayTest, RestartsALayoutThatCannotBeSortedAndCountsIt) {
    BuildScene();
    // Read before the bot plays, since the win moves the record on to level + 1.
    const int level = playerData->Data().Level();
    // Two full mixed tubes and no room: not a single pour is possible.
    Draw(MakeLevel({{{Green, 2}, {Red, 2}}, {{Red, 2}, {Green, 2}}}));
    Autoplay& bot = StartBot(1);
    ASSERT_TRUE(RunToEnd(bot));
    EXPECT_EQ(bot.Fault(), "");
    ASSERT_EQ(bot.Reports().size(), 1u);
    EXPECT_EQ(bot.Reports()[0].level, level);
    // One restart is enough for a win, so the layout that follows it must be sortable, unlike the
    // one drawn above.
    EXPECT_EQ(bot.Reports()[0].restarts, 1);
    EXPECT_EQ(bot.Restarts(), 1);
    EXPECT_EQ(KeyLogEvent::LoadInt(KeyLogEvent::RESET_TOTAL), 1) << "through the restart control";
    EXPECT_EQ(playerData->Data().Level(), level + 1);
}

TEST_F(AutoplayTest, StopsOnThePourAfterWhichTheBookkeepingIsWrong) {
    BuildScene();
    // One pour is left, joining the greens as 3 + 1 = 4; the red tube is already complete.
    Draw(MakeLevel({{{Green, 3}}, {{Green, 1}}, {{Red, 4}}}));
    // A fault planted while the pour runs, in a tube the pour does not touch.
    Orin::Core::Subscription planted = TubeMovement::OnAnyTubeStartGiving.Subscribe(
        [this] { TubeAt(2).SetCurrentWaterHeight(3); });
    Autoplay& bot = StartBot(1);
    ASSERT_TRUE(RunToEnd(bot));
    // The fault comes up before the level is reported, so not even the pour that joins the last
    // greens yields a report.
    EXPECT_TRUE(bot.Reports().empty());
    // Pours count from 1 and tubes from 0: tube 2 is the third one, with its four red units.
    EXPECT_NE(bot.Fault().find("pour 1: tube 2 counts 3 units but its layers hold 4"),
              std::string::npos)
        << bot.Fault();
}

class InvariantGuardTest : public PlayFixture {};

TEST_F(InvariantGuardTest, NamesEveryBrokenRule) {
    struct Case {
        const char* what;
        LevelEntry level;
        // Damage done after drawing; empty when the layout is left as drawn.
        std::function<void(std::span<Tube* const>)> spoil;
        std::vector<std::string> faults;
    };
    const std::vector<Case> cases = {
        {"sound", MakeLevel({{{Green, 1}, {Red, 3}}, {{Red, 1}, {Green, 3}}, {}}), {}, {}},
        {"a colour short",
         MakeLevel({{{Green, 3}}, {{Red, 4}}}),
         {},
         {"colour 3 totals 3 units, not 4"}},
        {"a counter off",
         MakeLevel({{{Green, 4}}, {{Red, 4}}}),
         [](std::span<Tube* const> tubes) { tubes[0]->SetCurrentWaterHeight(3); },
         {"tube 0 counts 3 units but its layers hold 4"}},
        {"a unit too many",
         MakeLevel({{{Green, 4}}, {{Red, 4}}}),
         [](std::span<Tube* const> tubes) {
             // Adds a layer without touching the counter. Tube 1 then holds 4 + 1 = 5 units while
             // still counting 4, and green totals 4 + 1 = 5, so one edit breaks three rules,
             // listed in the order the guard reports them.
             tubes[1]->waterData()->push_back({Green, 1});
         },
         {"tube 1 holds 5 units, more than its glass",
          "tube 1 counts 4 units but its layers hold 5", "colour 3 totals 5 units, not 4"}},
    };
    BuildScene();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Drawing anew for each case keeps the previous case's damage out of this one.
        Draw(c.level);
        if (c.spoil) c.spoil(game.levelDrawer->ActiveTubes());
        EXPECT_EQ(InvariantGuard::Check(game.levelDrawer->ActiveTubes()), c.faults);
    }
}

}  // namespace

// The daily puzzle through the real scene: DAILY in the menu opens the calendar, PLAY deals the
// day's deal (the tool's, exactly), it is played to the win by taps, pays its own reward once,
// and play goes back to the campaign's level, not advanced.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "analytics/TimeGame.h"  // the root's members must be complete where it is made
#include "app/PlayScreen.h"
#include "app/screens/DailyScreen.h"
#include "app/screens/MenuScreen.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/UIButton.h"
#include "engine/UIText.h"
#include "flow/DailyPuzzle.h"
#include "flow/GameStateManager.h"
#include "flow/LevelSpawner.h"
#include "framework/CivilDate.h"
#include "puzzle/Solver.h"
#include "support/OfferScreensFixture.h"
#include "tools/LevelJson.h"
#include "tools/ToolTestSupport.h"

using namespace testsupport;
using Orin::Core::CivilDate;

namespace {

constexpr std::int32_t CampaignLevel = 5;

class DailyPuzzleTest : public OfferScreensFixture {
protected:
    void Build() {
        storedPrefs = {{"GDPRConsent", 1}};  // answered on an earlier launch
        PlayerData& record = playerData->Data();
        record.SetMaxLevelReached(CampaignLevel);
        record.SetCurrentLevel(CampaignLevel);
        BuildAfterLevel(false, [this](Scene& s, const GameplayScene& built) {
            screen = &PlayScreen::Build(s, built, prefs.get(), nullptr);
            screen->SetWinScreen(after.win);
            offers =
                OfferAndConsentScreens::Build(s, *entry, built, texts, prefs.get(), after, screen);
            after.ConnectTo(*screen);
        });
        game.daily->today = [this] { return today; };
    }

    DailyScreen& Calendar() const { return *after.daily; }
    PlayerData& Record() const { return playerData->Data(); }

    void OpenCalendar() {
        Press(*after.menu->Opener());
        ASSERT_TRUE(after.menu->Shown());
        Press(*after.menu->EntryButton(MenuScreen::Entry::Daily));
        ASSERT_TRUE(Calendar().Shown());
    }

    bool PlayEnabled() const { return Calendar().PlayButton()->Get<UIButton>()->interactable; }
    std::string PlayLabel() const {
        return Calendar().PlayButton()->FindChild("Label")->Get<UIText>()->text;
    }
    std::string HudTitle() const {
        return screen->Canvas()->FindChild("TopBar")->FindChild("Level")->Get<UIText>()->text;
    }

    // The dealt level's shortest solution, poured by taps, then the win screen's NEXT.
    void PlayToTheWinAndGoOn() {
        const SolverResult solution = Solver().Solve(*game.levelSpawner->CurrentLevelEntry());
        ASSERT_EQ(solution.solvability, Solvability::Solvable);
        RememberTotals();         // the daily's colours, not the first deal's
        harness->RunFrames(120);  // the new deal's tubes drop in before they take taps
        for (const SolverMove& move : solution.moves) {
            Pour(static_cast<std::size_t>(move.from), static_cast<std::size_t>(move.to));
            if (HasFatalFailure()) return;
        }
        ASSERT_TRUE(harness->RunUntil([this] { return State() == GameState::Over; }, 120));
        ASSERT_TRUE(harness->RunUntil([this] { return after.win->Shown(); }, 400));
        ASSERT_TRUE(
            harness->RunUntil([this] { return after.win->NextButton()->activeSelf(); }, 120));
        rewardShown = after.win->RewardLine();
        Press(*after.win->NextButton());
    }

    // The parameters of the last event of that name; empty when none was sent.
    std::map<std::string, Plume::AnalyticsValue> Event(const std::string& name) const {
        std::map<std::string, Plume::AnalyticsValue> found;
        for (const auto& event : analytics->Events()) {
            if (event.name != name) continue;
            found.clear();
            for (const auto& parameter : event.parameters) found[parameter.name] = parameter.value;
        }
        return found;
    }
    static Plume::AnalyticsValue Number(std::int64_t value) { return value; }
    static Plume::AnalyticsValue Words(const char* value) { return std::string(value); }

    // A Wednesday in the middle of a month: past, today and future days all show.
    std::int32_t today = CivilDate::Parse("2027-03-17").value();
    PlayScreen* screen = nullptr;
    std::string rewardShown;  // the win card's reward line
};

TEST_F(DailyPuzzleTest, TodaysDealIsPlayedFromTheMenuToTheWinAndPlayGoesBackToTheCampaign) {
    Build();
    OpenCalendar();
    // March 2027 starts on a Monday and ends on the fifth row.
    EXPECT_EQ(Calendar().CellDay(0), CivilDate::Parse("2027-03-01"));
    EXPECT_EQ(Calendar().CellMark(0), DailyScreen::Mark::Missed);
    EXPECT_EQ(Calendar().CellMark(31), DailyScreen::Mark::Empty);
    EXPECT_EQ(Calendar().CellDay(31), 0);
    EXPECT_EQ(Calendar().CellDay(16), today);
    EXPECT_EQ(Calendar().CellMark(16), DailyScreen::Mark::Today);
    EXPECT_EQ(Calendar().CellMark(15), DailyScreen::Mark::Missed);
    EXPECT_EQ(Calendar().CellMark(17), DailyScreen::Mark::Future);
    ASSERT_TRUE(PlayEnabled());
    const double coins = Record().Coins();
    const std::int32_t games = Record().GameCount();

    Press(*Calendar().PlayButton());
    EXPECT_FALSE(Calendar().Shown());
    ASSERT_EQ(game.levelSpawner->CurrentSource(), game.daily);
    EXPECT_EQ(HudTitle(), "DAILY MARCH 17");
    EXPECT_EQ(Event("daily_start")["date"], Words("2027-03-17"));
    EXPECT_EQ(Event("daily_start")["streak"], Number(0));
    // The deal is the tool's for that day, tube for tube.
    const ToolRun tool = RunTool({"generate", "--daily", "2027-03-17"});
    ASSERT_EQ(tool.status, 0) << tool.err;
    const nlohmann::json dealt = LevelJson::Write(*game.levelSpawner->CurrentLevelEntry(),
                                                  game.daily->settings.colorCountByWeekday[2], 0);
    const nlohmann::json printed = nlohmann::json::parse(tool.out);
    EXPECT_EQ(dealt["tubes"], printed["tubes"]);
    EXPECT_EQ(dealt["additionalTubeIndexes"], printed["additionalTubeIndexes"]);
    EXPECT_EQ(game.levelSpawner->CurrentBestPours(), printed["best"].get<int>());

    PlayToTheWinAndGoOn();
    EXPECT_TRUE(Record().IsDailySolved(today));
    EXPECT_EQ(Record().DailyStreak(today), 1);
    EXPECT_EQ(Record().Coins(), coins + game.daily->settings.rewards.plain);
    EXPECT_EQ(rewardShown, "+200") << "the card says what the daily pays";
    const auto complete = Event("daily_complete");
    EXPECT_EQ(complete.at("date"), Words("2027-03-17"));
    EXPECT_EQ(complete.at("pours"), Number(printed["best"].get<int>()));
    EXPECT_EQ(complete.at("best"), Number(printed["best"].get<int>()));
    EXPECT_EQ(complete.at("streak"), Number(1));
    // Back on the campaign's level, not advanced, with a campaign deal.
    EXPECT_EQ(game.levelSpawner->CurrentSource(), game.campaign);
    EXPECT_EQ(Record().Level(), CampaignLevel);
    EXPECT_EQ(Record().MaxLevelReached(), CampaignLevel);
    EXPECT_EQ(Record().GameCount(), games + 1);
    EXPECT_EQ(game.levelSpawner->CurrentLevelEntry()->levelId, CampaignLevel);
    harness->RunFrames(1);
    EXPECT_EQ(HudTitle(), texts.Get("play.levelPrefix") + std::to_string(CampaignLevel + 1));

    // Today is ticked and cannot be played again from the calendar.
    OpenCalendar();
    EXPECT_EQ(Calendar().CellMark(16), DailyScreen::Mark::TodaySolved);
    EXPECT_FALSE(PlayEnabled());
    EXPECT_EQ(PlayLabel(), texts.Get("daily.solved"));
    EXPECT_EQ(Calendar().StreakText()->text, "Streak: 1 day");
}

// A day already solved (a tester's --daily, or a replay) pays nothing and counts nothing again.
TEST_F(DailyPuzzleTest, ASolvedDayPaysOnce) {
    Build();
    ASSERT_TRUE(Record().SolveDaily(today - 1));
    ASSERT_TRUE(Record().SolveDaily(today));
    const double coins = Record().Coins();
    ASSERT_TRUE(game.daily->Open(today));
    PlayToTheWinAndGoOn();
    EXPECT_EQ(Record().Coins(), coins);
    EXPECT_EQ(Record().PendingReward(), 0);
    EXPECT_EQ(rewardShown, "+0");
    EXPECT_EQ(Record().DailyStreakStored(), 2);
    EXPECT_EQ(game.levelSpawner->CurrentSource(), game.campaign);
}

// A restart deals the day's layout again; the calendar leads back to the campaign unsolved.
TEST_F(DailyPuzzleTest, ARestartKeepsTheDaysDealAndTheCalendarLeadsBack) {
    Build();
    OpenCalendar();
    Press(*Calendar().PlayButton());
    const auto first = LevelJson::Write(*game.levelSpawner->CurrentLevelEntry(), 0, 0);
    game.gameStateManager->ResetCurrentGame();
    harness->RunFrames(1);
    EXPECT_EQ(LevelJson::Write(*game.levelSpawner->CurrentLevelEntry(), 0, 0), first);
    EXPECT_EQ(game.levelSpawner->CurrentSource(), game.daily);

    OpenCalendar();
    EXPECT_EQ(PlayLabel(), texts.Get("daily.back"));
    Press(*Calendar().PlayButton());
    EXPECT_EQ(game.levelSpawner->CurrentSource(), game.campaign);
    EXPECT_EQ(game.levelSpawner->CurrentLevelEntry()->levelId, CampaignLevel);
    EXPECT_FALSE(Record().IsDailySolved(today));
    EXPECT_EQ(Record().Level(), CampaignLevel);
}

}  // namespace

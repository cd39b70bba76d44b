// The phase machine's ordering rules, its counting and level-up, and its failure rules, as
// recorded sequences of what the listeners saw.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "flow/GameStateEvents.h"
#include "flow/GameStateSwitcher.h"
#include "persistence/PlayerData.h"
#include "support/GameplayFixture.h"

using testsupport::FlowFixture;

namespace {

const char* Name(GameState state) {
    switch (state) {
        case GameState::Prepare:
            return "Prepare";
        case GameState::Beat:
            return "Beat";
        case GameState::Over:
            return "Over";
    }
    return "?";
}

class GameStateManagerTest : public FlowFixture {
protected:
    void SetUp() override {
        FlowFixture::SetUp();
        BuildScene({2, 3, 4});
        beforeBeat = manager->OnBeforeBeat.Subscribe([this] {
            log.push_back(std::string("before-beat in ") + Name(manager->CurrentState()) +
                          (manager->RemovedObstacleFlag() ? " flag set" : " flag clear"));
        });
        changed = manager->OnStateChanged.Subscribe(
            [this] { log.push_back(std::string("changed to ") + Name(manager->CurrentState())); });
        leveledUp = PlayerData::OnLeveledUp.Subscribe(
            [this] { log.push_back("level-up in " + std::string(Name(manager->CurrentState()))); });
    }

    std::vector<std::string> log;
    Orin::Core::Subscription beforeBeat, changed, leveledUp;
};

TEST_F(GameStateManagerTest, EnteringBeatRaisesBeforeBeatInTheOldPhaseThenTheChange) {
    ASSERT_EQ(manager->CurrentState(), GameState::Prepare);
    manager->SwitchToBeat();
    EXPECT_EQ(log,
              (std::vector<std::string>{"before-beat in Prepare flag clear", "changed to Beat"}));

    log.clear();
    manager->SwitchToBeat();  // already in Beat
    EXPECT_TRUE(log.empty());

    manager->SwitchToOver(true);
    log.clear();
    manager->SwitchToBeat();  // the next game
    EXPECT_EQ(log, (std::vector<std::string>{"before-beat in Over flag clear", "changed to Beat"}));
}

TEST_F(GameStateManagerTest, AWinCountsTheGameAndLevelsUpBeforeThePhaseChanges) {
    Record().SetGameCount(7);
    const int level = Record().Level();
    manager->SwitchToBeat();
    log.clear();
    Orin::Core::Subscription seen = manager->OnStateChanged.Subscribe([&] {
        EXPECT_EQ(Record().GameCount(), 8) << "counted before the change";
        EXPECT_EQ(Record().Level(), level + 1);
        EXPECT_TRUE(manager->WonFlag());
        EXPECT_EQ(manager->GameCountThisSession(), 1);
    });
    manager->SwitchToOver(true);
    EXPECT_EQ(log, (std::vector<std::string>{"level-up in Beat", "changed to Over"}));
    EXPECT_EQ(Record().MaxLevelReached(), level + 1);
}

TEST_F(GameStateManagerTest, ALossCountsTheGameButKeepsTheLevel) {
    const int level = Record().Level();
    const int gameCount = Record().GameCount();
    manager->SwitchToBeat();
    manager->SwitchToOver(false);
    EXPECT_EQ(manager->CurrentState(), GameState::Over);
    EXPECT_FALSE(manager->WonFlag());
    EXPECT_EQ(Record().Level(), level);
    EXPECT_EQ(Record().GameCount(), gameCount + 1);
    EXPECT_EQ(Record().GameCountThisLevel(), 1);
    // Every finished game of the session counts, won or not.
    manager->SwitchToBeat();
    manager->SwitchToOver(true);
    EXPECT_EQ(manager->GameCountThisSession(), 2);
}

TEST_F(GameStateManagerTest, AWinOnAnOlderLevelReturnsToTheFurthestLevelReached) {
    Record().SetMaxLevelReached(10);
    Record().SetLevelForTest(3);
    ASSERT_EQ(Record().Level(), 3);
    manager->SwitchToBeat();
    manager->SwitchToOver(true);
    EXPECT_EQ(Record().Level(), 10);
    EXPECT_EQ(Record().MaxLevelReached(), 10);
}

TEST_F(GameStateManagerTest, OverOutsideBeatChangesNothing) {
    const auto expectUntouched = [&](const char* what) {
        SCOPED_TRACE(what);
        const int gameCount = Record().GameCount();
        const int level = Record().Level();
        const bool won = manager->WonFlag();
        const int session = manager->GameCountThisSession();
        log.clear();
        manager->SwitchToOver(!won);
        EXPECT_TRUE(log.empty());
        EXPECT_EQ(Record().GameCount(), gameCount);
        EXPECT_EQ(Record().Level(), level);
        EXPECT_EQ(manager->WonFlag(), won);
        EXPECT_EQ(manager->GameCountThisSession(), session);
    };
    expectUntouched("in Prepare");
    manager->SwitchToBeat();
    manager->SwitchToOver(true);
    expectUntouched("in Over");
}

TEST_F(GameStateManagerTest, WritingThePhaseRaisesOnlyOnARealChange) {
    manager->SetCurrentState(GameState::Prepare);
    EXPECT_TRUE(log.empty());
    manager->SetCurrentState(GameState::Over);
    manager->SwitchToPrepare();
    manager->SwitchToPrepare();
    EXPECT_EQ(log, (std::vector<std::string>{"changed to Over", "changed to Prepare"}));
}

TEST_F(GameStateManagerTest, AFailingChangeListenerPutsTheOldPhaseBackAndReachesTheCaller) {
    bool fail = true;
    Orin::Core::Subscription failing = manager->OnStateChanged.Subscribe([&] {
        if (fail) throw std::runtime_error("listener failed");
    });
    EXPECT_THROW(manager->SwitchToBeat(), std::runtime_error);
    EXPECT_EQ(manager->CurrentState(), GameState::Prepare);
    // Earlier listeners saw the new phase before the failure.
    EXPECT_EQ(log,
              (std::vector<std::string>{"before-beat in Prepare flag clear", "changed to Beat"}));
    fail = false;
    manager->SwitchToBeat();
    EXPECT_EQ(manager->CurrentState(), GameState::Beat);
}

TEST_F(GameStateManagerTest, AFailingBeforeBeatListenerStopsTheSwitch) {
    Orin::Core::Subscription failing =
        manager->OnBeforeBeat.Subscribe([] { throw std::runtime_error("listener failed"); });
    EXPECT_THROW(manager->SwitchToBeat(), std::runtime_error);
    EXPECT_EQ(manager->CurrentState(), GameState::Prepare);
    EXPECT_EQ(log, (std::vector<std::string>{"before-beat in Prepare flag clear"}));
}

// With no ad front the interstitial chance closes at once.
TEST_F(GameStateManagerTest, ARestartCountsThenRaisesResetThenReports) {
    const std::vector<std::string> reports{"shown_inter_at", "state_in_level", "level_reset",
                                           "level_start", "ad_video_impression"};
    Orin::Core::Subscription reset = manager->OnReset.Subscribe([&] {
        log.push_back("reset with count " +
                      std::to_string(KeyLogEvent::LoadInt(KeyLogEvent::RESET_TOTAL)) + " and " +
                      std::to_string(analytics->Events().size()) + " reports");
    });
    for (const GameState phase : {GameState::Prepare, GameState::Beat}) {
        SCOPED_TRACE(Name(phase));
        manager->SetCurrentState(phase);
        const int before = KeyLogEvent::LoadInt(KeyLogEvent::RESET_TOTAL);
        log.clear();
        analytics->Clear();
        manager->ResetCurrentGame();
        EXPECT_EQ(log, (std::vector<std::string>{"reset with count " + std::to_string(before + 1) +
                                                 " and 0 reports"}));
        EXPECT_EQ(manager->CurrentState(), phase) << "a restart keeps the phase";
        EXPECT_EQ(EventNames(), reports);
    }

    manager->SwitchToOver(true);
    log.clear();
    analytics->Clear();
    const int count = KeyLogEvent::LoadInt(KeyLogEvent::RESET_TOTAL);
    manager->ResetCurrentGame();
    EXPECT_TRUE(log.empty()) << "no restart after the game is over";
    EXPECT_TRUE(analytics->Events().empty());
    EXPECT_EQ(KeyLogEvent::LoadInt(KeyLogEvent::RESET_TOTAL), count);
}

TEST_F(GameStateManagerTest, AFailingResetListenerStopsTheReports) {
    Orin::Core::Subscription failing =
        manager->OnReset.Subscribe([] { throw std::runtime_error("listener failed"); });
    analytics->Clear();
    EXPECT_THROW(manager->OnResetGame(), std::runtime_error);
    EXPECT_TRUE(analytics->Events().empty());
    EXPECT_EQ(KeyLogEvent::LoadInt(KeyLogEvent::RESET_TOTAL), 1) << "counted before the event";
}

TEST_F(GameStateManagerTest, TheSwitcherDrivesTheRootsMachine) {
    GameStateSwitcher& switcher = harness->ActiveScene().Create("Buttons").Add<GameStateSwitcher>();
    switcher.SwitchToBeat();
    EXPECT_EQ(manager->CurrentState(), GameState::Beat);
    switcher.SwitchToPrepare();
    EXPECT_EQ(manager->CurrentState(), GameState::Prepare);
}

TEST_F(GameStateManagerTest, UndoLastStepOnlyRaisesOnUndo) {
    manager->UndoLastStep();  // no subscriber: nothing to do
    int undos = 0;
    Orin::Core::Subscription undo = manager->OnUndo.Subscribe([&] { ++undos; });
    manager->UndoLastStep();
    EXPECT_EQ(undos, 1);
    EXPECT_TRUE(log.empty());
}

// The scene events re-raised for each phase, in order.
TEST_F(GameStateManagerTest, SceneEventsFollowEachPhase) {
    GameObject& object = harness->ActiveScene().Create("Events");
    auto& events = object.Add<GameStateEvents>();
    std::vector<std::string> raised;
    const auto bind = [&](Orin::Core::SceneEvent& event, const char* name) {
        event.Bind([&raised, name] { raised.push_back(name); });
    };
    bind(events.onStateChanged, "changed");
    bind(events.onPrepare, "prepare");
    bind(events.onBeat, "beat");
    bind(events.onOver, "over");
    bind(events.onWon, "won");
    bind(events.onLost, "lost");
    harness->RunFrames(1);

    struct Step {
        const char* what;
        void (*act)(GameStateManager&);
        std::vector<std::string> expected;
    };
    const Step steps[] = {
        {"beat", [](GameStateManager& m) { m.SwitchToBeat(); }, {"changed", "beat"}},
        {"won", [](GameStateManager& m) { m.SwitchToOver(true); }, {"changed", "over", "won"}},
        {"prepare", [](GameStateManager& m) { m.SwitchToPrepare(); }, {"changed", "prepare"}},
        {"lost",
         [](GameStateManager& m) {
             m.SwitchToBeat();
             m.SwitchToOver(false);
         },
         {"changed", "beat", "changed", "over", "lost"}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        raised.clear();
        step.act(*manager);
        EXPECT_EQ(raised, step.expected);
    }

    const GameState phase = manager->CurrentState();
    try {
        manager->SetCurrentState(static_cast<GameState>(7));
        ADD_FAILURE() << "an unknown phase was accepted";
    } catch (const std::logic_error& error) {
        EXPECT_STREQ(error.what(), "not implemented");
    }
    EXPECT_EQ(manager->CurrentState(), phase);

    events.SetEnabled(false);
    raised.clear();
    manager->SwitchToBeat();
    EXPECT_TRUE(raised.empty()) << "a disabled component no longer listens";
}

}  // namespace

// Enabled before any root exists, the component switches itself off.
TEST(GameStateEventsWithoutRoot, SwitchesItselfOff) {
    HeadlessHarness harness;
    GameStateEvents* events = nullptr;
    harness.Build([&](Scene& scene) { events = &scene.Create("Events").Add<GameStateEvents>(); });
    harness.RunFrames(1);
    ASSERT_EQ(Entry::Instance(), nullptr);
    EXPECT_FALSE(events->enabled());
}

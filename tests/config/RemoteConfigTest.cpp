// The fetch client against a scripted service: start-up, outcomes, getters, sequences.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "config/FirebaseRemoteConfig.h"
#include "config/KeyRemoteConfig.h"
#include "config/RemoteConfigRanges.h"
#include "config/ValueRemoteConfig.h"
#include "engine/AssetPath.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "platform/headless/HeadlessHarness.h"
#include "support/TempFolder.h"

namespace {

using State = FirebaseRemoteConfig::StateRemoteConfig;
using Status = IRemoteConfigService::DependencyStatus;
using Task = IRemoteConfigService::TaskStatus;

// Runs the client through whole launches in which the test plays the service. ScriptedService
// keeps the callbacks the client hands it, so a test decides when, and on which thread, the check
// and the fetch end; harness frames then give the client its turns. The order is fixed: launch,
// answer the check, run a frame so that the fetch is asked for, answer the fetch, run frames for
// the getters. Results land in an AdPolicy and in the static fields of ValueRemoteConfig, which
// Read gathers into one Values. Those statics outlive a client, so they are reset around each test
// and between launches.
class Host : public Component {};

// A service whose answers the test gives, on the thread the test chooses.
class ScriptedService final : public IRemoteConfigService {
public:
    std::map<std::string, std::string, std::less<>> served;  // what a fetch brings
    // Empty until the client asks for the check; calling it earlier would throw.
    std::function<void(Status)> checkDone;
    // Stays empty when no fetch was asked for, which LaunchAndAnswer relies on.
    std::function<void(Task)> fetchDone;
    // One cache age per request, so the size is also the number of fetches.
    std::vector<std::chrono::seconds> fetches;
    // Mutable because GetValue is const and still has to note the key.
    mutable std::vector<std::string> reads;
    const FirebaseRemoteConfig* client = nullptr;
    // Empty as long as Activate has not run, so it also tells whether activation happened at all.
    std::optional<State> stateAtActivation;
    std::thread::id activationThread;

    void CheckAndFixDependenciesAsync(std::function<void(Status)> done) override {
        // Only stored, never called here: the answer comes when the test gives it.
        checkDone = std::move(done);
    }
    void FetchAsync(std::chrono::seconds cacheAge, std::function<void(Task)> done) override {
        fetches.push_back(cacheAge);
        fetchDone = std::move(done);
    }
    bool Activate() override {
        // Notes what a getter polling the client at this moment would see.
        if (client != nullptr) stateAtActivation = client->State();
        activationThread = std::this_thread::get_id();
        // Served values become readable only here, so a client that skipped activation would get
        // empty texts. Nothing here depends on the fetch's outcome: after a failed fetch, served
        // plays the part of values left active from before.
        active_ = served;
        return true;
    }
    std::string GetValue(std::string_view key) const override {
        // Noted before the lookup, so keys without a value are recorded too.
        reads.emplace_back(key);
        const auto it = active_.find(key);
        // A key that is not served answers an empty text, which the client turns into its
        // fallback.
        return it == active_.end() ? std::string() : it->second;
    }

private:
    // std::less<> lets find take the string_view key without building a string first.
    std::map<std::string, std::string, std::less<>> active_;
};

// Stands in for the ad manager's three policy values; records the order they arrive in.
struct AdPolicy {
    // All three start at 0, unlike their fallbacks 20, 30 and 4, so a value that was never written
    // can be told from one that fell back.
    int durationShowInterFromInter = 0;
    int durationShowInterFromVideo = 0;
    int numLevelStartShowInter = 0;
    std::vector<std::string> order;
    // The client is handed this type without any shared base class, so the setters' names and
    // parameters have to fit what GetAdPolicyValues calls.
    void SetDurationShowInterFromInter(int v) {
        durationShowInterFromInter = v;
        order.push_back("inter");
    }
    void SetDurationShowInterFromVideo(int v) {
        durationShowInterFromVideo = v;
        order.push_back("video");
    }
    void SetNumLevelStartShowInter(int v) {
        numLevelStartShowInter = v;
        order.push_back("level");
    }
};

// Everything the two sequences wrote.
struct Values {
    // Read, Initial and Fallbacks fill this struct by position. Most neighbours share a type, so
    // swapping two fields here still compiles and silently mixes up the values.
    int levelStartShowInter, durationFromInter, durationFromVideo, levelStartRate, distanceShowRate;
    float speedWater;
    int moveSpeed, rotationSpeed, maxRotationSpeed;
    float lifUpFactor, givingLifUpFactor;
};

class RemoteConfigTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The values are static, so an earlier test in the same process could have left its own
        // behind.
        ValueRemoteConfig::ResetToInitial();
        // The client's routines run on this component, so they advance only when the harness runs
        // frames.
        host = &harness.ActiveScene().Create("Services").Add<Host>();
    }
    void TearDown() override { ValueRemoteConfig::ResetToInitial(); }

    // Back to a fresh launch: the old client's routines stop before it goes.
    void Fresh() {
        host->StopAllRoutines();
        client.reset();
        // Drops the old callbacks, reads and client pointer. A leftover fetchDone would make
        // LaunchAndAnswer answer a fetch that the new client never asked for.
        service = {};
        ads = {};
        fetchesCompleted = 0;
        ValueRemoteConfig::ResetToInitial();
    }
    // Creates the client and starts the ad-policy sequence, as the services root does.
    void Launch(std::optional<RemoteConfigRanges> ranges = std::nullopt) {
        // Without ranges the client brings its own; the bounds test expects those to match
        // RemoteConfigRanges::FromAssets().
        client = ranges ? std::make_unique<FirebaseRemoteConfig>(service, *host, std::move(*ranges))
                        : std::make_unique<FirebaseRemoteConfig>(service, *host);
        // Can only be set once the constructor is done, so the pointer is null while the
        // constructor runs, and Activate checks for that.
        service.client = client.get();
        // Kept in a member so that the subscription outlasts this method; a later launch replaces
        // it.
        fetched = client->OnFetchCompleted.Subscribe([this] { ++fetchesCompleted; });
        // Started after the constructor has started the copy sequence, which is why the ad keys
        // are read last.
        host->StartRoutine(client->GetAdPolicyValues(ads));
    }
    // Prerequisites as given, a fetch ending as given, then time for one poll and a bit.
    Values LaunchAndAnswer(Task outcome, Status status = Status::Available,
                           std::optional<RemoteConfigRanges> ranges = std::nullopt) {
        Launch(std::move(ranges));
        service.checkDone(status);
        // The check's answer is handled in this frame; only then does the client ask for the fetch
        // and fetchDone get set.
        harness.RunFrames(1);
        // With unavailable prerequisites there is no fetch to answer, and calling the empty
        // function would throw.
        if (service.fetchDone) service.fetchDone(outcome);
        // One frame for the answer and six for a 100 ms poll at 60 frames a second; the other
        // three are margin.
        harness.RunFrames(10);
        return Read();
    }
    Values Read() const {
        // The order must be that of the fields in Values, not the order in which the sequences
        // write.
        return {ads.numLevelStartShowInter,          ads.durationShowInterFromInter,
                ads.durationShowInterFromVideo,      ValueRemoteConfig::levelStartRate,
                ValueRemoteConfig::distanceShowRate, ValueRemoteConfig::speedWater,
                ValueRemoteConfig::moveSpeed,        ValueRemoteConfig::rotationSpeed,
                ValueRemoteConfig::maxRotationSpeed, ValueRemoteConfig::lifUpFactor,
                ValueRemoteConfig::givingLifUpFactor};
    }
    // The services root sends the first-open event on this hook.
    int FirstOpens() const { return fetchesCompleted; }

    HeadlessHarness harness;
    // Owned by the scene, not by the fixture.
    Host* host = nullptr;
    ScriptedService service;
    AdPolicy ads;
    int fetchesCompleted = 0;
    Orin::Core::Subscription fetched;
    // Declared last and so destroyed first, while the service and the host it was given still
    // exist.
    std::unique_ptr<FirebaseRemoteConfig> client;
};

void ExpectValues(const Values& got, const Values& want, const std::string& label) {
    // Adds the label to each failure below, since many cases of one test come through the same
    // lines.
    SCOPED_TRACE(label);
    EXPECT_EQ(got.levelStartShowInter, want.levelStartShowInter);
    EXPECT_EQ(got.durationFromInter, want.durationFromInter);
    EXPECT_EQ(got.durationFromVideo, want.durationFromVideo);
    EXPECT_EQ(got.levelStartRate, want.levelStartRate);
    EXPECT_EQ(got.distanceShowRate, want.distanceShowRate);
    // Floats are compared with a small tolerance, because one side is parsed from text.
    EXPECT_FLOAT_EQ(got.speedWater, want.speedWater);
    EXPECT_EQ(got.moveSpeed, want.moveSpeed);
    EXPECT_EQ(got.rotationSpeed, want.rotationSpeed);
    EXPECT_EQ(got.maxRotationSpeed, want.maxRotationSpeed);
    EXPECT_FLOAT_EQ(got.lifUpFactor, want.lifUpFactor);
    EXPECT_FLOAT_EQ(got.givingLifUpFactor, want.givingLifUpFactor);
}

// What the fields hold before any sequence writes. Start rate, distance, water speed and maximum
// rotation speed are the same here and in Fallbacks, so only the other seven fields show whether a
// fallback was stored.
constexpr Values Initial{0, 0, 0, 10, 3, 5.0f, 40, 200, 100, 0.9f, 0.8f};
// What each field takes when its key is empty, does not parse or lies outside its range.
constexpr Values Fallbacks{4, 20, 30, 10, 3, 5.0f, 50, 250, 100, 1.0f, 0.9f};

TEST_F(RemoteConfigTest, OnlyAvailablePrerequisitesLeadToTheOneFetch) {
    Launch();
    EXPECT_TRUE(service.fetches.empty()) << "the check answers first";
    service.checkDone(Status::Available);
    EXPECT_TRUE(service.fetches.empty()) << "the answer is handled on the main thread's turn";
    harness.RunFrames(1);
    ASSERT_EQ(service.fetches.size(), 1u);
    EXPECT_EQ(service.fetches[0], std::chrono::seconds::zero()) << "always asks the service";

    // Neither a failed fetch nor a second request fetches again in this launch.
    service.fetchDone(Task::Faulted);
    harness.RunFrames(1);
    // Both ways to ask again are tried: the fetch directly, then the whole start-up with another
    // prerequisite check.
    client->FetchDataAsync();
    client->InitFirebaseRemoteConfig();
    // Answers the newest check, or the first one a second time if no new one was asked for;
    // neither may lead to a fetch.
    service.checkDone(Status::Available);
    harness.RunFrames(1);
    EXPECT_EQ(service.fetches.size(), 1u);
}

TEST_F(RemoteConfigTest, UnavailablePrerequisitesLeaveEveryValueAsItStarted) {
    for (Status status :
         {Status::UnavailableMissing, Status::UnavailableInvalid, Status::UnavailableOther}) {
        Fresh();
        // A value that would show: if it were read, the move speed would be 60 instead of the
        // initial 40.
        service.served = {{"move_speed", "60"}};
        LaunchAndAnswer(Task::Completed, status);
        harness.RunFrames(120);  // two more seconds of polling change nothing
        EXPECT_TRUE(service.fetches.empty());
        // The state does not turn to Fail here; the getters go on waiting, so not even the
        // fallbacks are stored.
        EXPECT_EQ(client->State(), State::WaitingConfig);
        ExpectValues(Read(), Initial, "status " + std::to_string(static_cast<int>(status)));
        EXPECT_TRUE(service.reads.empty()) << "no getter reads before the answer";
        EXPECT_EQ(FirstOpens(), 0);
    }
}

TEST_F(RemoteConfigTest, FetchOutcomeSetsTheStateAfterActivation) {
    struct Case {
        Task outcome;
        State state;
        // How often the fetch-completed hook must fire: only a completed fetch counts.
        int firstOpens;
    };
    const Case cases[] = {
        {Task::Completed, State::Complete, 1},
        {Task::Faulted, State::Fail, 0},
        {Task::Canceled, State::Fail, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.outcome));
        Fresh();
        service.served = {{"move_speed", "60"}};
        Launch();
        service.checkDone(Status::Available);
        harness.RunFrames(1);
        // The real service finishes elsewhere; nothing moves until the main thread's turn.
        std::thread([&] { service.fetchDone(c.outcome); }).join();
        // The thread has been joined, so the answer has already been given; the state still waits
        // for a frame.
        EXPECT_EQ(client->State(), State::WaitingConfig);
        harness.RunFrames(1);
        EXPECT_EQ(client->State(), c.state);
        ASSERT_TRUE(service.stateAtActivation.has_value());
        // Activation has to come before the state changes: a getter that saw the new state first
        // would read values that are not active yet.
        EXPECT_EQ(*service.stateAtActivation, State::WaitingConfig);
        // The answer came from another thread, yet activation must run on this one.
        EXPECT_EQ(service.activationThread, std::this_thread::get_id());
        EXPECT_EQ(FirstOpens(), c.firstOpens);
        // Whatever the outcome, the getters read the active values.
        harness.RunFrames(10);
        // 60 is neither the initial 40 nor the fallback 50, so it can only come from the served
        // text, after a failed fetch as well.
        EXPECT_EQ(ValueRemoteConfig::moveSpeed, 60);
    }
}

TEST_F(RemoteConfigTest, ValuesLandWithinOnePollOfTheAnswer) {
    service.served = {{"num_level_start_show_inter", "7"}, {"giving_gif_up_factor", "0.5"}};
    Launch();
    service.checkDone(Status::Available);
    harness.RunFrames(30);  // the getters have been polling for half a second
    // Still the initial 0 and not the fallback 4: polling stores nothing before the answer.
    EXPECT_EQ(ads.numLevelStartShowInter, 0);
    service.fetchDone(Task::Completed);
    harness.RunFrames(1);
    ASSERT_EQ(client->State(), State::Complete);
    // 100 ms is six frames of the headless clock; one more for where in the frame each lands.
    const bool landed = harness.RunUntil(
        [&] {
            // These are the last keys of the two sequences, so once both are in, the ones before
            // them are too. 0.5 is exact in binary, so comparing floats with == works here.
            return ads.numLevelStartShowInter == 7 && ValueRemoteConfig::givingLifUpFactor == 0.5f;
        },
        7);
    EXPECT_TRUE(landed);
}

TEST_F(RemoteConfigTest, SequencesReadTheirKeysInOrderAndStoreEachValue) {
    // Nothing is served, so each getter receives an empty text; the keys are still asked for.
    LaunchAndAnswer(Task::Completed);
    const std::vector<std::string> expected = {
        // The copy sequence starts first, in the constructor.
        "level_start_rate",
        "distance_show_rate",
        "speed_water",
        "move_speed",
        "rotation_speed",
        "max_rotation_speed",
        "lif_up_factor",
        "giving_gif_up_factor",
        "duration_show_inter_from_inter",
        "duration_show_inter_from_video",
        "num_level_start_show_inter"};
    // The whole list is compared, so a key read twice fails as well, and so does an ad key read in
    // between the copy sequence's keys.
    EXPECT_EQ(service.reads, expected);
    EXPECT_EQ(ads.order, (std::vector<std::string>{"inter", "video", "level"}));
}

// One key at a time holds a text; every other key is empty and so falls back.
TEST_F(RemoteConfigTest, EachKeyParsesItsTextOrFallsBackAlone) {
    struct Case {
        std::string_view key;
        std::string text;
        Values want;
    };
    // Copies Fallbacks and changes the one field named by a member pointer:
    // with(&Values::moveSpeed, 65) expects 65 there and the fallback in the other ten. It is
    // generic because fields are int or float.
    auto with = [](auto field, auto value) {
        Values v = Fallbacks;
        v.*field = value;
        return v;
    };
    // The whole text must be a number: " 2 " gives 2 and "+45" gives 45, but "7a", and "65.0" for
    // an int, fall back. 2147483648 is one more than a 32-bit int holds, and 1e39 is beyond a
    // float's largest value of about 3.4e38. "-2" is a proper number and is still refused. The
    // last row serves a spelling that the client does not read, since the key it asks for is
    // "giving_gif_up_factor".
    const Case cases[] = {
        {KeyRemoteConfig::KEY_CONFIG_LEVEL_START_SHOW_INTER, "7",
         with(&Values::levelStartShowInter, 7)},
        {KeyRemoteConfig::KEY_CONFIG_LEVEL_START_SHOW_INTER, " 2 ",
         with(&Values::levelStartShowInter, 2)},
        {KeyRemoteConfig::KEY_CONFIG_LEVEL_START_SHOW_INTER, "-2", Fallbacks},
        {KeyRemoteConfig::KEY_CONFIG_LEVEL_START_SHOW_INTER, "7a", Fallbacks},
        {KeyRemoteConfig::KEY_CONFIG_LEVEL_START_SHOW_INTER, "seven", Fallbacks},
        {KeyRemoteConfig::KEY_CONFIG_LEVEL_START_SHOW_INTER, "2147483648", Fallbacks},
        {KeyRemoteConfig::KEY_CONFIG_LEVEL_START_SHOW_INTER, "+-3", Fallbacks},
        {KeyRemoteConfig::KEY_CONFIG_DURATION_SHOW_INTER_FROM_INTER, "+45",
         with(&Values::durationFromInter, 45)},
        {KeyRemoteConfig::KEY_CONFIG_DURATION_SHOW_INTER_FROM_INTER, "0",
         with(&Values::durationFromInter, 0)},
        {KeyRemoteConfig::KEY_CONFIG_DURATION_SHOW_INTER_FROM_VIDEO, "12.5", Fallbacks},
        {KeyRemoteConfig::KEY_CONFIG_DURATION_SHOW_INTER_FROM_VIDEO, "60",
         with(&Values::durationFromVideo, 60)},
        {KeyRemoteConfig::KEY_CONFIG_LEVEL_START_RATE, "0", with(&Values::levelStartRate, 0)},
        {KeyRemoteConfig::KEY_CONFIG_LEVEL_START_RATE, "", Fallbacks},
        {KeyRemoteConfig::KEY_CONFIG_DISTANCE_SHOW_RATE, "5", with(&Values::distanceShowRate, 5)},
        {KeyRemoteConfig::KEY_CONFIG_SPEED_WATER, "7.25", with(&Values::speedWater, 7.25f)},
        {KeyRemoteConfig::KEY_CONFIG_SPEED_WATER, "3", with(&Values::speedWater, 3.0f)},
        {KeyRemoteConfig::KEY_CONFIG_LIF_UP_FACTOR, "nan", Fallbacks},
        {KeyRemoteConfig::KEY_CONFIG_GIVING_LIF_UP_FACTOR, "-inf", Fallbacks},
        {KeyRemoteConfig::KEY_CONFIG_SPEED_WATER, "1e39", Fallbacks},
        {KeyRemoteConfig::KEY_CONFIG_MOVE_SPEED, "65", with(&Values::moveSpeed, 65)},
        {KeyRemoteConfig::KEY_CONFIG_MOVE_SPEED, "65.0", Fallbacks},
        {KeyRemoteConfig::KEY_CONFIG_ROTATION_SPEED, "fast", Fallbacks},
        {KeyRemoteConfig::KEY_CONFIG_ROTATION_SPEED, "300", with(&Values::rotationSpeed, 300)},
        {KeyRemoteConfig::KEY_CONFIG_MAX_ROTATION_SPEED, "-80", Fallbacks},
        {KeyRemoteConfig::KEY_CONFIG_MAX_ROTATION_SPEED, "120",
         with(&Values::maxRotationSpeed, 120)},
        {KeyRemoteConfig::KEY_CONFIG_LIF_UP_FACTOR, "0", Fallbacks},
        {KeyRemoteConfig::KEY_CONFIG_LIF_UP_FACTOR, "2.5", with(&Values::lifUpFactor, 2.5f)},
        {KeyRemoteConfig::KEY_CONFIG_LIF_UP_FACTOR, "1.2x", Fallbacks},
        {KeyRemoteConfig::KEY_CONFIG_GIVING_LIF_UP_FACTOR, "0.75",
         with(&Values::givingLifUpFactor, 0.75f)},
        {"giving_lif_up_factor", "0.75", Fallbacks},
    };
    for (const Case& c : cases) {
        Fresh();
        // Replaces the whole map, so the other ten keys answer empty texts.
        service.served = {{std::string(c.key), c.text}};
        ExpectValues(LaunchAndAnswer(Task::Completed), c.want,
                     std::string(c.key) + " = '" + c.text + "'");
    }
}

// A value that parses but would spoil play (a pour that takes hours, a tube lifted out of sight,
// a speed of 0 that freezes every pour) takes its fallback, as one that does not parse; the other
// keys keep their values. The same holds for the values a failed fetch leaves active.
TEST_F(RemoteConfigTest, ValuesOutsideTheShippedRangesTakeTheirFallback) {
    struct Case {
        std::string key;
        std::string text;
    };
    // A refused value is replaced, not pulled to the nearest bound: move_speed 100000 must give
    // the fallback 50, not the range's maximum.
    const Case cases[] = {
        {"speed_water", "1e-4"},
        {"speed_water", "0"},
        {"speed_water", "-0.5"},
        {"rotation_speed", "1"},
        {"rotation_speed", "-90"},
        {"move_speed", "0"},
        {"move_speed", "100000"},
        {"max_rotation_speed", "0"},
        {"max_rotation_speed", "720"},
        {"lif_up_factor", "3.4e38"},
        {"lif_up_factor", "-0.25"},
        {"giving_gif_up_factor", "3e38"},
        {"giving_gif_up_factor", "-3e38"},
        {"num_level_start_show_inter", "-1"},
        {"duration_show_inter_from_video", "86400"},
        {"distance_show_rate", "0"},
    };
    // A faulted fetch goes through the same activation and getters, so the ranges must hold there
    // too.
    for (Task outcome : {Task::Completed, Task::Faulted}) {
        for (const Case& c : cases) {
            Fresh();
            // A good neighbour beside the bad value: 12 differs from its fallback 10, so refusing
            // all keys because of one would be noticed.
            service.served = {{c.key, c.text}, {"level_start_rate", "12"}};
            Values want = Fallbacks;
            want.levelStartRate = 12;
            ExpectValues(LaunchAndAnswer(outcome), want,
                         c.key + " = " + c.text +
                             (outcome == Task::Completed ? ", fetched" : ", left from before"));
        }
    }
}

// Each key against the shipped ranges: both bounds are taken, just beyond either is not.
TEST_F(RemoteConfigTest, EveryTunedKeyTakesItsBoundsAndRefusesJustBeyondThem) {
    // The bounds come from the shipped file, so retuning it moves these checks along with it.
    const RemoteConfigRanges ranges = RemoteConfigRanges::FromAssets();
    struct IntKey {
        std::string_view key;
        // Ties the key to the field its value must land in, so a value stored in the wrong field
        // fails here.
        int Values::*field;
    };
    struct FloatKey {
        std::string_view key;
        float Values::*field;
    };
    const IntKey ints[] = {
        {KeyRemoteConfig::KEY_CONFIG_LEVEL_START_SHOW_INTER, &Values::levelStartShowInter},
        {KeyRemoteConfig::KEY_CONFIG_DURATION_SHOW_INTER_FROM_INTER, &Values::durationFromInter},
        {KeyRemoteConfig::KEY_CONFIG_DURATION_SHOW_INTER_FROM_VIDEO, &Values::durationFromVideo},
        {KeyRemoteConfig::KEY_CONFIG_LEVEL_START_RATE, &Values::levelStartRate},
        {KeyRemoteConfig::KEY_CONFIG_DISTANCE_SHOW_RATE, &Values::distanceShowRate},
        {KeyRemoteConfig::KEY_CONFIG_MOVE_SPEED, &Values::moveSpeed},
        {KeyRemoteConfig::KEY_CONFIG_ROTATION_SPEED, &Values::rotationSpeed},
        {KeyRemoteConfig::KEY_CONFIG_MAX_ROTATION_SPEED, &Values::maxRotationSpeed},
    };
    const FloatKey floats[] = {
        {KeyRemoteConfig::KEY_CONFIG_SPEED_WATER, &Values::speedWater},
        {KeyRemoteConfig::KEY_CONFIG_LIF_UP_FACTOR, &Values::lifUpFactor},
        {KeyRemoteConfig::KEY_CONFIG_GIVING_LIF_UP_FACTOR, &Values::givingLifUpFactor},
    };
    // A complete launch for each text; the reset in Fresh keeps the value of one read from passing
    // for the result of the next.
    auto read = [&](std::string_view key, const std::string& text) {
        Fresh();
        service.served = {{std::string(key), text}};
        return LaunchAndAnswer(Task::Completed);
    };
    for (const IntKey& k : ints) {
        SCOPED_TRACE(std::string(k.key));
        const auto range = ranges.Find(k.key);
        ASSERT_TRUE(range.has_value());
        // The cast cuts off fractions, so the bounds of int keys have to be whole numbers for
        // these checks to hit them exactly.
        const int min = static_cast<int>(range->min), max = static_cast<int>(range->max);
        EXPECT_EQ(read(k.key, std::to_string(min)).*k.field, min);
        EXPECT_EQ(read(k.key, std::to_string(max)).*k.field, max);
        // The neighbouring whole number is the closest value outside, so an off-by-one in the
        // comparison shows.
        EXPECT_EQ(read(k.key, std::to_string(min - 1)).*k.field, Fallbacks.*k.field);
        EXPECT_EQ(read(k.key, std::to_string(max + 1)).*k.field, Fallbacks.*k.field);
    }
    auto text = [](double value) {
        std::ostringstream out;
        // Nine significant digits are enough to bring any float back unchanged; the stream's
        // default of six could move a bound.
        out.precision(9);
        out << value;
        return out.str();
    };
    for (const FloatKey& k : floats) {
        SCOPED_TRACE(std::string(k.key));
        const auto range = ranges.Find(k.key);
        ASSERT_TRUE(range.has_value());
        EXPECT_FLOAT_EQ(read(k.key, text(range->min)).*k.field, static_cast<float>(range->min));
        EXPECT_FLOAT_EQ(read(k.key, text(range->max)).*k.field, static_cast<float>(range->max));
        // The factor steps out in proportion and the 1e-3 covers a bound of 0: 0.5 becomes 0.494,
        // and 0 becomes -0.001. This needs a minimum that is not well below zero, since -1 would
        // become -0.991, which is inside.
        EXPECT_FLOAT_EQ(read(k.key, text(range->min * 0.99 - 1e-3)).*k.field, Fallbacks.*k.field);
        // The same step upwards: a maximum of 2 becomes 2.021.
        EXPECT_FLOAT_EQ(read(k.key, text(range->max * 1.01 + 1e-3)).*k.field, Fallbacks.*k.field);
    }
}

// A ranges file that is missing or damaged, wholly or for one key, must not let any value
// through unchecked: a key without a usable range keeps its fallback, the others are unaffected.
TEST_F(RemoteConfigTest, AKeyWithoutAUsableRangeKeepsItsFallback) {
    const testsupport::TempFolder folder;
    std::ifstream shippedFile(AssetPath(RemoteConfigRanges::FileName));
    // The shipped ranges are the base, so a case that damages one entry leaves valid ranges for
    // the other keys.
    const nlohmann::json shipped = nlohmann::json::parse(shippedFile);
    auto withMoveSpeed = [&](const nlohmann::json& entry) {
        nlohmann::json doc = shipped;
        // A null entry stands for no entry at all: the key is erased rather than written as null.
        if (entry.is_null())
            doc.erase("move_speed");
        else
            doc["move_speed"] = entry;
        return doc.dump();
    };
    struct Case {
        const char* name;
        std::optional<std::string> text;  // nothing: no file
        // False where the document as a whole cannot be used, so that all keys lose their ranges;
        // true where only move_speed is spoiled.
        bool othersUsed;
    };
    // The served 60 lies between 5 and 100, so a reader that accepted text bounds, swapped
    // reversed ones or ignored a missing maximum would let it through and fail the case.
    const Case cases[] = {
        {"no file", std::nullopt, false},
        {"not JSON", "{speed_water: 1", false},
        {"a list", "[1, 2]", false},
        {"no entry", withMoveSpeed(nullptr), true},
        {"no max", withMoveSpeed({{"min", 5}}), true},
        {"text bounds", withMoveSpeed({{"min", "5"}, {"max", "100"}}), true},
        {"min above max", withMoveSpeed({{"min", 100}, {"max", 5}}), true},
        {"not an object", withMoveSpeed(50), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::filesystem::path file = folder.path / (std::string(c.name) + ".json");
        // The temporary stream is closed at the end of this statement, so the text is on disk
        // before Load opens the file.
        if (c.text) std::ofstream(file) << *c.text;
        Fresh();
        service.served = {{"move_speed", "60"}, {"speed_water", "6"}, {"level_start_rate", "12"}};
        // The move speed is expected at its fallback 50 in all cases, although 60 is served.
        Values want = Fallbacks;
        // Without a usable document the served 6 and 12 are refused too, and the fallbacks 5 and
        // 10 remain.
        if (c.othersUsed) {
            want.speedWater = 6.0f;
            want.levelStartRate = 12;
        }
        ExpectValues(
            LaunchAndAnswer(Task::Completed, Status::Available, RemoteConfigRanges::Load(file)),
            want, c.name);
    }
}

TEST_F(RemoteConfigTest, FailedFetchOnAFreshInstallFallsBackEverywhere) {
    // Activation still happens but brings no values, so the getters store fallbacks rather than
    // leaving the initial values as they do without an answer.
    ExpectValues(LaunchAndAnswer(Task::Faulted), Fallbacks, "fresh install, no network");
    EXPECT_EQ(client->State(), State::Fail);
}

TEST_F(RemoteConfigTest, AnswerAfterTheClientHasGoneIsDropped) {
    Launch();
    service.checkDone(Status::Available);
    harness.RunFrames(1);
    // The host goes first and a frame passes before the client is reset, so that no routine is
    // left that could use the client. The fixture's host pointer must not be used after this;
    // TearDown does not touch it.
    harness.ActiveScene().Find("Services")->Destroy();
    harness.RunFrames(1);  // the host and its routines are gone
    client.reset();
    // The service still holds the callback of the destroyed client, as a slow fetch would; calling
    // it must not reach that client.
    std::thread([&] { service.fetchDone(Task::Completed); }).join();
    // Gives a queued answer its turn, so that the checks below would notice one that was still
    // handled.
    harness.RunFrames(2);
    EXPECT_FALSE(service.stateAtActivation.has_value());
    EXPECT_EQ(FirstOpens(), 0);
    ExpectValues(Read(), Initial, "nothing copied");
}

TEST(RemoteConfigMoreGame, AnswersTrueWithoutAsking) {
    HeadlessHarness harness;
    Host& host = harness.ActiveScene().Create("Services").Add<Host>();
    ScriptedService service;
    FirebaseRemoteConfig client(service, host);
    // The check was never answered here, so the reply cannot depend on a fetch.
    EXPECT_TRUE(client.GetDataConfigActiveMoreGame());
    EXPECT_TRUE(service.reads.empty());
    // The client and the service are destroyed before the harness, as locals go in reverse order.
    // The constructor has started a routine on the host, so the host is removed and a frame run
    // while both still exist.
    host.gameObject().Destroy();
    harness.RunFrames(1);
}

}  // namespace

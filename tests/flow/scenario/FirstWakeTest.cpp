// The early wake-up: who gets it, how often, and that the gameplay roots come before their users.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/GameScenes.h"
#include "flow/Entry.h"
#include "flow/FirstAwakeService.h"
#include "flow/FirstWakeComponent.h"
#include "support/RecordFixture.h"

using namespace testsupport;

namespace {

// Writes its FirstAwake and Awake into a shared log, with what it saw of the root at the time.
class Probe : public FirstWakeComponent {
public:
    std::vector<std::string>* log = nullptr;
    void FirstAwake() override { log->push_back(gameObject().name() + ".FirstAwake"); }

protected:
    void Awake() override {
        const bool rootReady = Entry::Instance() && Entry::Instance()->GeneralPool();
        log->push_back(gameObject().name() + ".Awake" + (Awoke() ? "" : " (not first-woken)") +
                       (rootReady ? "" : " (no root)"));
    }
};

class FirstWakeTest : public StartupFixture {
protected:
    Probe& AddProbe(Scene& scene, const std::string& name, bool active = true) {
        GameObject& object = scene.Create(name);
        if (!active) object.Hide();
        Probe& probe = object.Add<Probe>();
        probe.log = &log;
        return probe;
    }
    std::vector<std::string> log;
};

TEST_F(FirstWakeTest, GameplayRootsRunBeforeEveryComponentTheSceneAdds) {
    BuildGameplayRoots({}, nullptr, [&](Scene& s, Entry&) {
        AddProbe(s, "Tube");
        AddProbe(s, "Tutorial");
    });
    EXPECT_EQ(log, (std::vector<std::string>{"Tube.FirstAwake", "Tutorial.FirstAwake", "Tube.Awake",
                                             "Tutorial.Awake"}));
}

TEST_F(FirstWakeTest, TheRootsMustBeTheScenesFirstObjects) {
    EXPECT_THROW(harness->Build([&](Scene& scene) {
        scene.Create("Early");
        GameScenes::BuildGameplay(scene, SceneSettings{}, {playerData.get(), nullptr});
    }),
                 std::logic_error);
}

TEST_F(FirstWakeTest, InactiveObjectsAreSkippedAndNoComponentIsWokenTwice) {
    Probe* hidden = nullptr;
    harness->Build([&](Scene& scene) {
        scene.Create("Service").Add<FirstAwakeService>();
        AddProbe(scene, "A");
        hidden = &AddProbe(scene, "Hidden", false);
        scene.Create("Second service").Add<FirstAwakeService>();
    });
    // (No gameplay root in this scene.)
    EXPECT_EQ(log, (std::vector<std::string>{"A.FirstAwake", "A.Awake (no root)"}));
    EXPECT_FALSE(hidden->Awoke());

    // A service made later still reaches what was inactive before, and only that.
    log.clear();
    hidden->gameObject().Show();
    harness->Build([&](Scene& scene) { scene.Create("Late service").Add<FirstAwakeService>(); });
    EXPECT_EQ(log, (std::vector<std::string>{"Hidden.Awake (not first-woken) (no root)",
                                             "Hidden.FirstAwake"}));
}

}  // namespace

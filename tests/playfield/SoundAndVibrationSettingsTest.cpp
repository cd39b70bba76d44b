// The two player settings: what a stored value reads as, when each reaches disk, the sound
// change notice, and the settings-screen toggles that show, store and report them.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "SoundTestSupport.h"
#include "engine/UIElement.h"
#include "engine/UIToggle.h"
#include "platform/headless/HeadlessHarness.h"
#include "playfield/feedback/DeviceVibrationSettingButton.h"
#include "playfield/feedback/SoundFxToggle.h"

namespace {

using soundtest::SettingsFixture;

// One setting seen through its owner.
struct Setting {
    const char* key;
    std::function<bool()> read;
    std::function<void(bool)> write;
};
// The order matters: the toggle kinds further down take sound as element 0 and vibration as
// element 1. The vector is static, so the references they keep stay valid.
const std::vector<Setting>& Settings() {
    static const std::vector<Setting> settings = {
        {"EffectOn", [] { return SoundManager::EffectOn(); },
         [](bool v) { SoundManager::SetEffectOn(v); }},
        {"DeviceVibrationEnable", [] { return DeviceVibration::IsEnable(); },
         [](bool v) { DeviceVibration::SetIsEnable(v); }},
    };
    return settings;
}

class SettingsTest : public SettingsFixture {
protected:
    // A store as a later launch finds it on disk.
    PlayerPrefs Reopened() const { return PlayerPrefs(folder.path); }
};

// A missing key and 1 read as on, while 0, 2 and -1 read as off: the rule is equality with 1, not
// any non-zero value.
TEST_F(SettingsTest, OnlyAStoredOneReadsAsOnAndAMissingKeyIsOn) {
    for (const Setting& setting : Settings()) {
        for (const std::optional<int> stored :
             {std::optional<int>{}, std::optional<int>{1}, std::optional<int>{0},
              std::optional<int>{2}, std::optional<int>{-1}}) {
            // Removes the previous pass's value, so that the empty optional really means a missing
            // key.
            prefs.DeleteKey(setting.key);
            if (stored) prefs.SetInt(setting.key, *stored);
            // A setting keeps its value after the first read, so a new scene is needed to make it
            // read the store again, and it has to come after the key is set.
            NewScene();
            EXPECT_EQ(setting.read(), !stored || *stored == 1)
                << setting.key << " stored " << (stored ? std::to_string(*stored) : "nothing");
        }
    }
}

TEST_F(SettingsTest, TheStoreIsReadOnceAndLaterReadsUseTheKeptValue) {
    for (const Setting& setting : Settings()) {
        // This first read fixes the value: on is kept for the scene, and the 0 written next goes
        // unseen.
        EXPECT_TRUE(setting.read()) << setting.key;
        prefs.SetInt(setting.key, 0);  // changed behind the setting's back
        EXPECT_TRUE(setting.read()) << setting.key;
    }
}

TEST_F(SettingsTest, SoundReachesDiskAtOnceAndVibrationAtTheNextSave) {
    // Sound is written first because a flush after the vibration write would carry that value to
    // disk too, as the plain Save further down does.
    SoundManager::SetEffectOn(false);
    DeviceVibration::SetIsEnable(false);
    // The fallback of -5 comes back only for a missing key, which keeps that case apart from a
    // stored 0 or 1.
    EXPECT_EQ(Reopened().GetInt("EffectOn", -5), 0);
    EXPECT_FALSE(Reopened().HasKey("DeviceVibrationEnable"));
    EXPECT_EQ(prefs.GetInt("DeviceVibrationEnable", -5), 0) << "written, not yet flushed";

    prefs.Save();
    EXPECT_EQ(Reopened().GetInt("DeviceVibrationEnable", -5), 0);
    SoundManager::SetEffectOn(true);
    EXPECT_EQ(Reopened().GetInt("EffectOn", -5), 1);
}

TEST_F(SettingsTest, TheSoundNoticeComesAfterTheValueIsStored) {
    std::vector<std::pair<bool, int>> seen;
    // The listener samples the live value and a freshly opened store from inside the notice, so a
    // notice sent before the save would pair the new flag with an old number.
    auto listening = SoundManager::OnSoundSettingChange.Subscribe(
        [&] { seen.emplace_back(SoundManager::EffectOn(), Reopened().GetInt("EffectOn", -5)); });
    SoundManager::SetEffectOn(false);
    SoundManager::SetEffectOn(false);  // every write announces, changed or not
    SoundManager::SetEffectOn(true);
    EXPECT_EQ(seen, (std::vector<std::pair<bool, int>>{{false, 0}, {false, 0}, {true, 1}}));
}

// Each settings-screen toggle with the setting it drives and the events it sends.
struct ToggleKind {
    const char* name;
    std::function<void(GameObject&, UIToggle&)> attach;
    const Setting& setting;
    const char* onEvent;
    const char* offEvent;
};

class SettingsToggleTest : public SettingsFixture {
protected:
    std::vector<ToggleKind> Kinds() const {
        return {
            {"sound", [](GameObject& o, UIToggle& t) { o.Add<SoundFxToggle>().toggle = &t; },
             Settings()[0], "setting_sound_on", "setting_sound_off"},
            {"vibration",
             [](GameObject& o, UIToggle& t) { o.Add<DeviceVibrationSettingButton>().toggle = &t; },
             Settings()[1], "setting_vibrate_on", "setting_vibrate_off"},
        };
    }
    // A settings screen, hidden, with the kind's toggle at the top-left of a 1080 x 1920 screen.
    UIToggle& Screen(const ToggleKind& kind) {
        // The toggle is returned with its screen still hidden, so a test can set the store and the
        // toggle before Show. The screen member holds only the latest screen, so each pass
        // destroys its own before building the next at the same place.
        UIToggle* made = nullptr;
        harness.Build([&](Scene& scene) {
            screen = &scene.Create("Settings");
            screen->Hide();
            GameObject& object = screen->CreateChild("Toggle");
            object.SetLocalPosition({100, 100, 0});
            object.Add<UIElement>().size = {100, 60};
            made = &object.Add<UIToggle>();
            // Whatever else the scene binds to the toggle hears only real changes too.
            made->onValueChanged.AddPersistent([this](bool) { ++notices; });
            kind.attach(object, *made);
        });
        return *made;
    }
    void Tap() {
        // The same point as the toggle's position, so the tap lands on it while the screen is
        // shown.
        harness.Platform().TapScreen({100, 100});
        harness.RunFrames(1);
    }

    HeadlessHarness harness;
    GameObject* screen = nullptr;
    int notices = 0;
};

TEST_F(SettingsToggleTest, OpeningShowsTheStoredStateAndSendsNothing) {
    for (const ToggleKind& kind : Kinds()) {
        for (const bool stored : {true, false}) {
            kind.setting.write(stored);
            UIToggle& toggle = Screen(kind);
            // Puts the toggle in the opposite state, so the match checked below can only come from
            // opening the screen. The silent setter keeps this step itself out of the notice
            // count.
            toggle.SetIsOnWithoutNotify(!stored);
            analytics->Clear();
            screen->Show();
            harness.RunFrames(1);
            EXPECT_EQ(toggle.isOn(), stored) << kind.name;
            EXPECT_EQ(Events(), std::vector<std::string>{}) << kind.name;
            // The count is not reset between passes, so a single notice in one of them fails the
            // later ones as well.
            EXPECT_EQ(notices, 0) << kind.name;
            screen->Destroy();
            harness.RunFrames(1);
        }
    }
}

TEST_F(SettingsToggleTest, APlayersChangeIsStoredAndReportedEachTime) {
    for (const ToggleKind& kind : Kinds()) {
        // Starting from on, the first tap turns the setting off and stores 0, and the second turns
        // it on again, which gives the off event and then the on event.
        kind.setting.write(true);
        Screen(kind);
        screen->Show();
        harness.RunFrames(1);
        // Drops whatever was recorded while setting up and opening, so the comparison below holds
        // the events of the two taps alone.
        analytics->Clear();
        Tap();
        EXPECT_FALSE(kind.setting.read()) << kind.name;
        EXPECT_EQ(prefs.GetInt(kind.setting.key, -5), 0) << kind.name;
        Tap();
        EXPECT_TRUE(kind.setting.read()) << kind.name;
        EXPECT_EQ(Events(), (std::vector<std::string>{kind.offEvent, kind.onEvent})) << kind.name;

        // A hidden screen's toggle no longer drives the setting.
        screen->Hide();
        // The toggle is on after the second tap, so this is a real change: a component still
        // listening would write false to the setting.
        screen->children().front()->Get<UIToggle>()->SetIsOn(false);
        EXPECT_TRUE(kind.setting.read()) << kind.name;
        screen->Destroy();
        harness.RunFrames(1);
    }
}

}  // namespace

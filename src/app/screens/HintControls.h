// The play screen's hint and dead-end pieces: the HINT control, the glow and arrow over the
// hinted pour, "no hint here", the "No solution from here" banner with its undo and restart
// buttons, and the "Tell me when I'm stuck" toggle in the settings card.
#pragma once

#include <string>

#include "engine/Component.h"
#include "framework/CallbackList.h"

class DeadEndWatcher;
class GameObject;
class HintManager;
class LevelDrawer;
class PlayScreen;
class PlayerPrefs;
class Scene;
class TextCatalog;
class UIImage;
class UIText;
class UIToggle;

class HintControls : public Component {
public:
    static constexpr float NoHintSeconds = 2.0f;

    // Adds the pieces to a built play screen; the texts are looked up at once.
    static HintControls& Build(Scene& scene, PlayScreen& screen, PlayerPrefs* prefs,
                               const TextCatalog& texts);

    GameObject* HintButton() const { return hintButton; }
    GameObject* Banner() const { return banner; }
    bool BannerShown() const;
    const std::string& BannerDetail() const;
    bool NoHintNoticeShown() const;
    UIToggle* StuckToggle() const { return stuckToggle; }

protected:
    void Update() override;
    void OnDraw(DrawList& list) override;

private:
    void Layout();
    void Refresh();

    PlayScreen* screen = nullptr;
    HintManager* hints = nullptr;
    DeadEndWatcher* watcher = nullptr;
    LevelDrawer* levelDrawer = nullptr;
    PlayerPrefs* prefs = nullptr;
    GameObject* canvas = nullptr;
    GameObject* hintButton = nullptr;
    GameObject* noHintNotice = nullptr;
    GameObject* banner = nullptr;
    UIText* bannerDetail = nullptr;
    UIToggle* stuckToggle = nullptr;
    UIImage* stuckTrack = nullptr;
    GameObject* stuckKnob = nullptr;
    std::string undoOne;
    std::string undoMany;  // with {n}
    std::string restartOnly;
    float noHintFor = 0;
    float pulse = 0;
    Orin::Core::Subscription hintChanged;
};

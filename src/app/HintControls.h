// The play screen's hint and dead-end pieces: the HINT control, the glow and arrow over the
// hinted pour, "No hint here", the "No solution from here" banner with its undo and restart
// buttons, and the "Tell me when I'm stuck" toggle in the settings card. Their numbers come from
// data/hints.json's "screen", their words from data/texts.json.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/DataSchema.h"
#include "engine/SortingGroup.h"
#include "engine/Vector2.h"
#include "framework/CallbackList.h"

class DeadEndWatcher;
class GameObject;
class HintManager;
class LevelDrawer;
class PlayScreen;
class PlayerPrefs;
class Scene;
class TextCatalog;
class UIText;
class UIToggle;

class HintControls : public Component {
public:
    static constexpr const char* DataFileName = "hints.json";
    static constexpr float NoHintSeconds = 2.0f;
    // The glow and the arrow belong to the playfield: over the resting tubes, under a lifted one,
    // the screen's fade cover and the controls. Above the cover they would light up over a black
    // screen while the level fades in.
    static constexpr int GlowOrder = SortingGroup::OrdersPerGroup - 2;

    // Canvas pixels (the control and the notice from the top bar's line, the banner from the
    // bottom bar's room), except the glow's, which are world units.
    struct Look {
        Vector2 buttonAt;  // from the left of the reference width
        Vector2 buttonSize;
        Vector2 noticeSize;
        Color noticeColor;
        float noticeCornerRadius = 0;
        float noticeTextSize = 0;
        float noticeBelowTopBar = 0;
        Vector2 bannerSize;
        Color bannerColor;
        float bannerCornerRadius = 0;
        float bannerAboveBottomRoom = 0;  // the gap between the banner and the bottom bar's room
        Vector2 titleAt;
        float titleSize = 0;
        Vector2 detailAt;
        float detailSize = 0;
        Vector2 undoAt;
        Vector2 restartAt;
        Vector2 bannerButtonSize;
        float stuckRowY = 0;  // the fourth row of the settings card
        Color glow;
        float glowGap = 0;        // between the glass's outline and the glow's line
        float glowLineWidth = 0;  // the line's half width
        float glowSoftWidth = 0;  // the fading halo outside the line
        float arrowWidth = 0;

        // data/hints.json: "hintCost" and the "screen" numbers.
        static const DataSchema& Schema();
        static Look Read(const std::filesystem::path& file);
        static Look ReadFromAssets();
    };

    // Adds the pieces to a built play screen; the texts are looked up at once.
    static HintControls& Build(Scene& scene, PlayScreen& screen, PlayerPrefs* prefs,
                               const TextCatalog& texts);
    static HintControls& Build(Scene& scene, PlayScreen& screen, PlayerPrefs* prefs,
                               const TextCatalog& texts, const Look& look);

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
    void BuildHintButton(const TextCatalog& texts);
    void BuildNotice(const TextCatalog& texts);
    void BuildBanner(const TextCatalog& texts);
    void BuildStuckToggle(const TextCatalog& texts);
    // The camera fit keeps the banner's room clear of the tubes, as it does the bars', shown or
    // not.
    void LeaveRoomForTheBanner();
    float AdRoom() const;
    void Layout();
    void Refresh();

    Look look;
    PlayScreen* screen = nullptr;
    HintManager* hints = nullptr;
    DeadEndWatcher* watcher = nullptr;
    LevelDrawer* levelDrawer = nullptr;
    PlayerPrefs* prefs = nullptr;
    GameObject* canvas = nullptr;
    GameObject* hintHolder = nullptr;
    GameObject* hintButton = nullptr;
    GameObject* noHintNotice = nullptr;
    GameObject* banner = nullptr;
    UIText* bannerDetail = nullptr;
    UIToggle* stuckToggle = nullptr;
    std::vector<std::function<void()>> toggleLooks;
    std::function<float()> adRoom;              // the ad banner's, below the bottom bar
    std::function<std::string(int)> undosText;  // "{n} undos bring back …" in the player's words
    std::string restartOnly;
    float noHintFor = 0;
};

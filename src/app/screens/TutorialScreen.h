// The first two levels' tutorial as scene content: on level 0 a pointing hand at the tube to lift
// and then at where to pour, each with one short line; on level 1 a line on the pouring rule.
#pragma once

#include "engine/Component.h"

class GameObject;
class LevelDrawer;
class Scene;
class TextCatalog;
class Tutorial;
class TutorialHand;

class TutorialScreen : public Component {
public:
    static constexpr int Order = 1'000'050;   // above the tubes and the bars, under the panels
    static constexpr float LineHeight = 110;  // canvas pixels
    static constexpr float LineGap = 10;      // above and below the line

    // Where the line's room starts, canvas pixels from the window's top: under the top bar's room
    // (the play screen sets it).
    float roomTop = 330;

    // Every text is looked up at once, so a missing one fails the build.
    static TutorialScreen& Build(Scene& scene, const TextCatalog& texts, LevelDrawer* drawer);

    GameObject* Level0() const { return level0; }
    GameObject* Level1() const { return level1; }
    GameObject* Stage1() const { return stage1; }
    GameObject* Stage2() const { return stage2; }
    TutorialHand* Hand1() const { return hand1; }
    TutorialHand* Hand2() const { return hand2; }
    // The room the line takes under the top bar, canvas pixels: kept for the whole level that
    // shows a line (the playfield does not move when it goes), none on other levels.
    float ReservedRoom();

protected:
    void LateUpdate() override;

private:
    GameObject* canvas = nullptr;
    GameObject* level0 = nullptr;
    GameObject* level1 = nullptr;
    GameObject* stage1 = nullptr;
    GameObject* stage2 = nullptr;
    TutorialHand* hand1 = nullptr;
    TutorialHand* hand2 = nullptr;
    LevelDrawer* drawer = nullptr;
    int shownAtDraw = -1;   // the last deal during which a line showed
    int shownAtLevel = -1;  // and the player's level then
};

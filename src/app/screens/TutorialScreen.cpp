#include "app/screens/TutorialScreen.h"

#include <algorithm>
#include <cmath>

#include "app/screens/CentredPanel.h"
#include "app/screens/ScreenWidgets.h"
#include "app/screens/TutorialHand.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "engine/TextCatalog.h"
#include "flow/Entry.h"
#include "flow/Tutorial.h"
#include "flow/TutorialLevel0.h"
#include "flow/TutorialLevel1.h"
#include "persistence/PlayerData.h"
#include "persistence/PlayerDataObject.h"
#include "playfield/layout/LevelDrawer.h"

using namespace screens;

namespace {
constexpr Color Bubble{1, 1, 1, 0.92f};
constexpr int O = TutorialScreen::Order;

// One short line in a rounded bubble.
GameObject& Line(GameObject& parent, const std::string& name, const std::string& text) {
    GameObject& bubble = Shape(parent, name, {0, 0}, {1010, TutorialScreen::LineHeight}, O, Bubble,
                               Bubble, TutorialScreen::LineHeight / 2);
    Text(bubble, "Text", text, 40, Ink, {0, 0}, {980, 110}, O + 1);
    return bubble;
}

TutorialHand& Hand(GameObject& stage, LevelDrawer* drawer, TutorialHand::Aim aim) {
    auto& hand = stage.CreateChild("Hand").Add<TutorialHand>();
    hand.levelDrawer = drawer;
    hand.aim = aim;
    return hand;
}
}  // namespace

TutorialScreen& TutorialScreen::Build(Scene& scene, const TextCatalog& texts, LevelDrawer* drawer) {
    GameObject& canvas = ScaledCanvas(scene, "TutorialCanvas");
    auto& screen = canvas.Add<TutorialScreen>();
    screen.canvas = &canvas;
    screen.drawer = drawer;

    GameObject& level0 = canvas.CreateChild("Level0Tutorial");
    GameObject& stage1 = level0.CreateChild("Stage1");
    Line(stage1, "Line", texts.Get("tutorial.lift"));
    screen.hand1 = &Hand(stage1, drawer, TutorialHand::Aim::Giver);
    GameObject& stage2 = level0.CreateChild("Stage2");
    Line(stage2, "Line", texts.Get("tutorial.pour"));
    screen.hand2 = &Hand(stage2, drawer, TutorialHand::Aim::Receiver);
    auto& steps = level0.Add<TutorialLevel0>();
    steps.stage1 = &stage1;
    steps.stage2 = &stage2;

    GameObject& level1 = canvas.CreateChild("Level1Tutorial");
    Line(level1, "Line", texts.Get("tutorial.rule"));
    level1.Add<TutorialLevel1>();

    level0.Hide();
    level1.Hide();
    auto& tutorial = canvas.Add<Tutorial>();
    tutorial.level_0_Tutorial = &level0;
    tutorial.level_1_Tutorial = &level1;
    screen.level0 = &level0;
    screen.level1 = &level1;
    screen.stage1 = &stage1;
    screen.stage2 = &stage2;
    return screen;
}

float TutorialScreen::ReservedRoom() {
    // Kept through the level's win (which moves the record on) and its restarts.
    const int draw = drawer ? drawer->DrawCount() : 0;
    const Entry* entry = Entry::Instance();
    const int level =
        entry && entry->playerDataObject ? entry->playerDataObject->Data().Level() : -1;
    if (level0->activeSelf() || level1->activeSelf()) {
        shownAtDraw = draw;
        shownAtLevel = level;
    }
    return shownAtDraw == draw || (level >= 0 && shownAtLevel == level) ? LineHeight + 2 * LineGap
                                                                        : 0.0f;
}

void TutorialScreen::LateUpdate() {
    const float scale = std::max(std::fabs(canvas->localScale().y), 1e-3f);
    const float width = static_cast<float>(Screen::width()) / scale;
    const float y = roomTop + LineGap + LineHeight / 2;
    for (GameObject* tutorial : {level0, level1}) tutorial->SetLocalPosition({width / 2, y, 0});
}

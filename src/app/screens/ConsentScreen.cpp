#include "app/screens/ConsentScreen.h"

#include "app/screens/CentredPanel.h"
#include "app/screens/ScreenWidgets.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/TextCatalog.h"
#include "engine/UIButton.h"
#include "flow/GDPRPopupController.h"

using namespace screens;

namespace {
constexpr int O = ConsentScreen::Order;
constexpr Color Cover{0.08f, 0.1f, 0.2f, 0.94f};
constexpr Color Accept{0.36f, 0.8f, 0.5f, 1};
constexpr Color AcceptDeep{0.24f, 0.66f, 0.4f, 1};
}  // namespace

ConsentScreen ConsentScreen::Build(Scene& scene, const TextCatalog& texts) {
    ConsentScreen built;
    GameObject& canvas = Canvas(scene, "ConsentCanvas");

    // Nearly opaque: the question comes before the game.
    GameObject& panel = Backdrop(canvas, "ConsentPanel", Cover, O);
    built.panel = &panel;
    panel.Add<CentredPanel>().canvas = &canvas;

    GameObject& card =
        Shape(panel, "Card", {0, 0}, {900, 1000}, O + 1, {1, 1, 1, 1}, {0.9f, 0.93f, 1, 1}, 48);
    Display(Text(card, "Title", texts.Get("consent.title"), 64, Ink, {0, -390}, {820, 110}, O + 2));
    // One paragraph, wrapped to the card's width in whatever language it is written.
    Text(card, "Message", texts.Get("consent.message"), 40, Ink, {0, -180}, {820, 210}, O + 2);
    Text(card, "Note", texts.Get("consent.note"), 34, Ink, {0, 0}, {820, 70}, O + 2);

    GameObject& accept = Button(card, "Accept", {0, 190}, {520, 140}, texts.Get("consent.accept"),
                                O + 10, Accept, AcceptDeep);
    GameObject& refuse =
        Button(card, "Refuse", {0, 360}, {520, 120}, texts.Get("consent.refuse"), O + 10);
    built.accept = &accept;
    built.refuse = &refuse;

    // On the canvas, which stays active: it wakes with the scene and shows or skips the panel.
    auto& controller = canvas.Add<GDPRPopupController>();
    controller.screen = &panel;
    built.controller = &controller;
    for (auto [button, answer] : {std::pair{&accept, true}, std::pair{&refuse, false}})
        button->Add<UIButton>().onClick.Bind([&controller, answer = answer] {
            controller.SetConsent(answer);
            controller.LoadMainScene();
        });
    // Hidden until the controller wakes, so a skipped screen never shows for a frame.
    panel.Hide();
    return built;
}

std::optional<Vector2> ConsentScreen::AcceptPoint() const {
    if (!controller || !controller->Shown()) return std::nullopt;
    const Vector3 at = accept->position();
    return Vector2{at.x, at.y};
}

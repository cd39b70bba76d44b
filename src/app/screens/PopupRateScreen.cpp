#include "app/screens/PopupRateScreen.h"

#include <string>

#include "app/screens/CentredPanel.h"
#include "app/screens/ScreenWidgets.h"
#include "engine/Color.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/TextCatalog.h"
#include "engine/UIButton.h"
#include "flow/PopupRate.h"
#include "flow/RateIngame.h"

namespace {

using namespace screens;

// A little darker than the other popups' dim: the question stands alone.
constexpr Color RateDim{0.02f, 0.03f, 0.08f, 0.6f};
constexpr int O = PopupRateScreen::Order;

// A flat button with its label in `ink`, no shadow.
GameObject& FlatButton(GameObject& parent, const std::string& name, const std::string& text,
                       Vector2 at, Vector2 size, Color top, Color bottom, Color ink, int order) {
    GameObject& object = parent.CreateChild(name);
    Place(object, at, size, order).selectable = true;
    Fill(object, top, bottom, size.y * 0.3f);
    Display(Text(object, "Label", text, size.y * 0.36f, ink, {0, 0}, size, order + 1));
    return object;
}

}  // namespace

PopupRateScreen PopupRateScreen::Build(Scene& scene, const TextCatalog& texts, RateIngame& rate) {
    PopupRateScreen built;
    GameObject& canvas = Canvas(scene, "RateCanvas");

    // The dimmed screen takes every press, so nothing under the popup is reached.
    GameObject& root = Backdrop(canvas, "PopupRate", RateDim, O);
    built.root = &root;
    root.Add<CentredPanel>().canvas = &canvas;

    GameObject& card = root.CreateChild("Card");
    Place(card, {0, 0}, {880, 820}, O + 1);
    Fill(card, {1, 1, 1, 1}, {0.9f, 0.93f, 1, 1}, 48);
    Display(Text(card, "Label", texts.Get("rate.title"), 68, Ink, {0, -300}, {800, 110}, O + 2));
    Text(card, "Label", texts.Get("rate.message"), 44, Ink, {0, -180}, {800, 90}, O + 2);

    auto& popup = root.Add<PopupRate>();
    popup.rateIngame = &rate;
    built.popup = &popup;
    const std::string star = texts.Get("rate.star");
    for (int i = 0; i < 5; ++i) {
        GameObject& button = card.CreateChild("Star" + std::to_string(i + 1));
        Place(button, {-300.0f + 150.0f * static_cast<float>(i), -20}, {130, 130}, O + 2)
            .selectable = true;
        popup.imageStars[static_cast<std::size_t>(i)] =
            &Fill(button, popup.spritesStar[0], popup.spritesStar[0], 65);
        Text(button, "Label", star, 84, White, {0, 0}, {130, 130}, O + 3);
        button.Add<UIButton>().onClick.Bind([&popup, i] { popup.OnClickBtnStar(i); });
        built.stars[static_cast<std::size_t>(i)] = &button;
    }

    GameObject& submit = FlatButton(card, "Submit", texts.Get("rate.submit"), {0, 170}, {460, 140},
                                    {0.36f, 0.8f, 0.5f, 1}, {0.24f, 0.66f, 0.4f, 1}, White, O + 2);
    submit.Add<UIButton>().onClick.Bind([&popup] { popup.OnClickSubmit(); });
    built.submit = &submit;
    GameObject& notNow = FlatButton(card, "NotNow", texts.Get("rate.notNow"), {0, 320}, {460, 110},
                                    {1, 1, 1, 0.0f}, {1, 1, 1, 0.0f}, Ink, O + 2);
    notNow.Add<UIButton>().onClick.Bind([&popup] { popup.OnClosePopup(); });
    built.notNow = &notNow;

    // The thanks covers the stars and both buttons, and takes the presses meant for them.
    GameObject& thanks = card.CreateChild("Thanks");
    Place(thanks, {0, 150}, {820, 500}, O + 10);
    Fill(thanks, {0.95f, 0.965f, 1, 1}, {0.9f, 0.93f, 1, 1}, 40);
    Display(Text(thanks, "Label", texts.Get("rate.thanks"), 64, Ink, {0, -40}, {780, 120}, O + 11));
    Text(thanks, "Stars", star + star + star, 60, Gold, {0, 70}, {400, 90}, O + 11);
    thanks.Hide();
    popup.thanks = &thanks;
    built.thanks = &thanks;

    root.Hide();
    rate.popupRate = &popup;
    return built;
}

Vector2 PopupRateScreen::Centre(const GameObject& control) {
    const Vector3 at = control.position();
    return {at.x, at.y};
}

#include "app/screens/PopupRateScreen.h"

#include <string>

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "engine/TextCatalog.h"
#include "engine/UIButton.h"
#include "engine/UICanvasScaler.h"
#include "engine/UIElement.h"
#include "engine/UIImage.h"
#include "engine/UIText.h"
#include "flow/PopupRate.h"
#include "flow/RateIngame.h"

namespace {

constexpr float ReferenceWidth = 1080;
constexpr float ReferenceHeight = 1920;
constexpr Color Ink{0.16f, 0.18f, 0.28f, 1};
constexpr Color Dim{0.02f, 0.03f, 0.08f, 0.6f};
constexpr Color White{1, 1, 1, 1};

UIElement& Element(GameObject& object, Vector2 at, Vector2 size, int order) {
    object.SetLocalPosition({at.x, at.y, 0});
    auto& element = object.Add<UIElement>();
    element.size = size;
    element.sortingOrder = PopupRateScreen::Order + order;
    return element;
}

UIImage& Fill(GameObject& object, Color top, Color bottom, float radius) {
    auto& image = object.Add<UIImage>();
    image.color = top;
    image.gradient = !(top == bottom);
    image.gradientBottom = bottom;
    image.cornerRadius = radius;
    return image;
}

UIText& Label(GameObject& parent, const std::string& text, float size, Color color, Vector2 at,
              Vector2 box, int order) {
    GameObject& object = parent.CreateChild("Label");
    Element(object, at, box, order).raycastTarget = false;
    auto& label = object.Add<UIText>();
    label.text = text;
    label.fontSize = size;
    label.color = color;
    return label;
}

GameObject& Button(GameObject& parent, const std::string& name, const std::string& text, Vector2 at,
                   Vector2 size, Color top, Color bottom, Color ink, int order) {
    GameObject& object = parent.CreateChild(name);
    Element(object, at, size, order).selectable = true;
    Fill(object, top, bottom, size.y * 0.3f);
    Label(object, text, size.y * 0.36f, ink, {0, 0}, size, order + 1);
    return object;
}

// Keeps the popup in the middle of the window, however the canvas scales.
class CentreOnCanvas : public Component {
public:
    GameObject* canvas = nullptr;

protected:
    void Update() override {
        const float scale = std::max(std::fabs(canvas->localScale().y), 1e-3f);
        gameObject().SetLocalPosition({static_cast<float>(Screen::width()) / scale / 2,
                                       static_cast<float>(Screen::height()) / scale / 2, 0});
    }
};

}  // namespace

PopupRateScreen PopupRateScreen::Build(Scene& scene, const TextCatalog& texts, RateIngame& rate) {
    PopupRateScreen built;
    GameObject& canvas = scene.Create("RateCanvas");
    auto& scaler = canvas.Add<UICanvasScaler>();
    scaler.referenceResolution = {ReferenceWidth, ReferenceHeight};

    // The dimmed screen takes every press, so nothing under the popup is reached.
    GameObject& root = canvas.CreateChild("PopupRate");
    built.root = &root;
    Element(root, {ReferenceWidth / 2, ReferenceHeight / 2},
            {ReferenceWidth * 4, ReferenceHeight * 4}, 0);
    Fill(root, Dim, Dim, 0);
    root.Add<CentreOnCanvas>().canvas = &canvas;

    GameObject& card = root.CreateChild("Card");
    Element(card, {0, 0}, {880, 820}, 1);
    Fill(card, {1, 1, 1, 1}, {0.9f, 0.93f, 1, 1}, 48);
    Label(card, texts.Get("rate.title"), 68, Ink, {0, -300}, {800, 110}, 2);
    Label(card, texts.Get("rate.message"), 44, Ink, {0, -180}, {800, 90}, 2);

    auto& popup = root.Add<PopupRate>();
    popup.rateIngame = &rate;
    built.popup = &popup;
    const std::string star = texts.Get("rate.star");
    for (int i = 0; i < 5; ++i) {
        GameObject& button = card.CreateChild("Star" + std::to_string(i + 1));
        Element(button, {-300.0f + 150.0f * static_cast<float>(i), -20}, {130, 130}, 2).selectable =
            true;
        popup.imageStars[static_cast<std::size_t>(i)] =
            &Fill(button, popup.spritesStar[0], popup.spritesStar[0], 65);
        Label(button, star, 84, White, {0, 0}, {130, 130}, 3);
        button.Add<UIButton>().onClick.Bind([&popup, i] { popup.OnClickBtnStar(i); });
        built.stars[static_cast<std::size_t>(i)] = &button;
    }

    GameObject& submit = Button(card, "Submit", texts.Get("rate.submit"), {0, 170}, {460, 140},
                                {0.36f, 0.8f, 0.5f, 1}, {0.24f, 0.66f, 0.4f, 1}, White, 2);
    submit.Add<UIButton>().onClick.Bind([&popup] { popup.OnClickSubmit(); });
    built.submit = &submit;
    GameObject& notNow = Button(card, "NotNow", texts.Get("rate.notNow"), {0, 320}, {460, 110},
                                {1, 1, 1, 0.0f}, {1, 1, 1, 0.0f}, Ink, 2);
    notNow.Add<UIButton>().onClick.Bind([&popup] { popup.OnClosePopup(); });
    built.notNow = &notNow;

    root.Hide();
    rate.popupRate = &popup;
    return built;
}

Vector2 PopupRateScreen::Centre(const GameObject& control) {
    const Vector3 at = control.position();
    return {at.x, at.y};
}

#include "app/AdOverlayViewPanel.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "app/AdOverlayView.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/UIButton.h"
#include "engine/UIElement.h"
#include "engine/UIImage.h"
#include "engine/UIText.h"

namespace {

GameObject& Box(GameObject& parent, const std::string& name, Vector2 at, Vector2 size, int order,
                Color top, Color bottom, float radius, bool pressable) {
    GameObject& object = parent.CreateChild(name);
    object.SetLocalPosition({at.x, at.y, 0});
    auto& element = object.Add<UIElement>();
    element.size = size;
    element.sortingOrder = AdOverlayViewPanel::Order + order;
    element.raycastTarget = pressable;
    auto& image = object.Add<UIImage>();
    image.color = top;
    image.gradient = true;
    image.gradientBottom = bottom;
    image.cornerRadius = radius;
    return object;
}

UIText& Text(GameObject& parent, const std::string& text, float size, Color color, Vector2 box,
             int order) {
    GameObject& object = parent.CreateChild("Text");
    auto& element = object.Add<UIElement>();
    element.size = box;
    element.sortingOrder = AdOverlayViewPanel::Order + order;
    element.raycastTarget = false;
    auto& label = object.Add<UIText>();
    label.text = text;
    label.fontSize = size;
    label.color = color;
    return label;
}

}  // namespace

AdOverlayViewPanel& AdOverlayViewPanel::Build(GameObject& canvas, AdOverlayView& view,
                                              float referenceWidth) {
    GameObject& root = canvas.CreateChild("AdOverlay");
    auto& panel = root.Add<AdOverlayViewPanel>();
    panel.view = &view;
    panel.canvas = &canvas;
    panel.referenceWidth = referenceWidth;

    // A full screen that takes every press while an ad is up; Update sizes it to the screen, so
    // its picture is the screen's and no larger.
    GameObject& full = Box(root, "FullScreen", {0, 0}, {referenceWidth, referenceWidth * 2}, 0,
                           {0.08f, 0.1f, 0.2f, 0.97f}, {0.25f, 0.12f, 0.35f, 0.97f}, 0, true);
    panel.fullScreen = &full;
    GameObject& card =
        Box(full, "Card", {0, -60}, {820, 900}, 1, {1, 1, 1, 1}, {0.88f, 0.9f, 1, 1}, 56, false);
    panel.title = &Text(card, "", 64, {0.16f, 0.18f, 0.28f, 1}, {760, 100}, 2);
    panel.title->gameObject().SetLocalPosition({0, -300, 0});
    GameObject& art = Box(card, "Art", {0, 20}, {620, 420}, 2, {0.98f, 0.62f, 0.3f, 1},
                          {0.9f, 0.3f, 0.5f, 1}, 40, false);
    Text(art, "Your ad here", 56, {1, 1, 1, 1}, {600, 100}, 3);
    panel.countdown = &Text(card, "", 52, {0.16f, 0.18f, 0.28f, 1}, {760, 90}, 2);
    panel.countdown->gameObject().SetLocalPosition({0, 340, 0});
    GameObject& close = Box(full, "Close", {340, -580}, {110, 110}, 4, {1, 1, 1, 0.95f},
                            {0.86f, 0.88f, 0.95f, 0.95f}, 55, true);
    Text(close, "X", 52, {0.16f, 0.18f, 0.28f, 1}, {110, 110}, 5);
    close.Get<UIElement>()->selectable = true;
    close.Add<UIButton>().onClick.Bind([&view] { view.CloseCurrent(); });
    panel.closeButton = &close;
    full.Hide();

    GameObject& strip = Box(root, "Banner", {0, 0}, {referenceWidth, BannerHeight}, 0,
                            {0.97f, 0.97f, 0.99f, 1}, {0.88f, 0.89f, 0.94f, 1}, 0, true);
    strip.Get<UIElement>()->selectable = true;
    strip.Add<UIButton>().onClick.Bind([&view] { view.TapBanner(); });
    panel.bannerText = &Text(strip, "", 44, {0.3f, 0.32f, 0.42f, 1}, {referenceWidth, 120}, 1);
    panel.banner = &strip;
    strip.Hide();
    return panel;
}

void AdOverlayViewPanel::Update() {
    if (!view || !canvas) return;
    const float scale = std::max(std::fabs(canvas->localScale().y), 1e-3f);
    const float width = static_cast<float>(Screen::width()) / scale;
    const float height = static_cast<float>(Screen::height()) / scale;

    view->Advance(Time::unscaledDeltaTime());
    const IAdOverlaySession* ad = view->Current();
    fullScreen->SetActive(ad != nullptr);
    if (ad) {
        fullScreen->SetLocalPosition({width / 2, height / 2, 0});
        fullScreen->Get<UIElement>()->size = {width, height};
        const bool rewarded = ad->AdKind() == IAdOverlaySession::Kind::Rewarded;
        title->text = std::string(ad->IsTestAd() ? "Test ad" : "Advertisement") +
                      (rewarded ? " - reward" : "");
        const int seconds = static_cast<int>(std::ceil(view->Remaining()));
        countdown->text =
            rewarded
                ? (seconds > 0 ? "Reward in " + std::to_string(seconds) + " s" : "Reward earned")
                : (seconds > 0 ? "Close in " + std::to_string(seconds) + " s" : "");
        closeButton->SetActive(view->CanClose());
    }
    banner->SetActive(view->BannerVisible());
    if (view->BannerVisible()) {
        banner->SetLocalPosition({width / 2, height - BannerHeight / 2, 0});
        bannerText->text = view->BannerIsTest() ? "Test banner" : "Advertisement";
    }
}

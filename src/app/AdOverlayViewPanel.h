// Draws the local ad network's ads over the play screen: the full-screen card (interstitial or
// rewarded, with its countdown and close button) and the bottom banner; taps go to the view.
#pragma once

#include "engine/Component.h"

class AdOverlayView;
class GameObject;
class UIText;

class AdOverlayViewPanel : public Component {
public:
    static constexpr int Order = 2'000'000;     // above the play screen and its panels
    static constexpr float BannerHeight = 150;  // canvas pixels

    // Adds the panel's objects under a canvas scaled to the play screen's reference width.
    static AdOverlayViewPanel& Build(GameObject& canvas, AdOverlayView& view, float referenceWidth);

    AdOverlayView* View() const { return view; }
    GameObject* FullScreen() const { return fullScreen; }
    GameObject* CloseButton() const { return closeButton; }
    GameObject* Banner() const { return banner; }

protected:
    void Update() override;

private:
    AdOverlayView* view = nullptr;
    GameObject* canvas = nullptr;
    GameObject* fullScreen = nullptr;
    GameObject* closeButton = nullptr;
    GameObject* banner = nullptr;
    UIText* title = nullptr;
    UIText* countdown = nullptr;
    UIText* bannerText = nullptr;
    float referenceWidth = 1080;
};

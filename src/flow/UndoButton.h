// The undo control: spends one undo move from the player's stock per undone pour, and refills the
// stock through a rewarded video when it is empty.
#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/IPointerClickHandler.h"

class GameObject;

class UndoButton : public Component, public IPointerClickHandler {
public:
    static constexpr int WatchAdsGain = 5;  // undo moves granted per rewarded video

    // The stock as the control shows it, in decimal; the screen draws it.
    std::string countText;
    // Tells the player that a tap plays a video; shown exactly when the stock is empty.
    GameObject* videoObject = nullptr;

    void RefreshView();
    void HandleClick();
    bool PerformUndo();
    void RequestSave();
    void OnRewarded();

    void OnPointerClick(const PointerEventData&) override { HandleClick(); }

protected:
    void OnEnable() override { RefreshView(); }
};

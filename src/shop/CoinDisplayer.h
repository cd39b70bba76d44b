// Shows the player's coin balance in the compact large-number form. A balance that grows (a
// reward) counts up to its new value over the feel's time; one that falls (a purchase) shows at
// once.
#pragma once

#include <functional>
#include <string>

#include "components/ValueDisplayerUnified.h"

class PlayerDataObject;

class CoinDisplayer : public Orin::Core::UI::ValueDisplayerUnified<double> {
public:
    // The record whose balance shows; set by the scene assembly.
    PlayerDataObject* playerDataObject = nullptr;
    // Runs as a count-up starts (the play screen plays the coin sound).
    std::function<void()> onCountUp;

    double GetCurrentValue() override;
    std::string GetString(double value) override;

    // The number on show, behind the balance while it counts up.
    double Shown() const { return shown_; }

private:
    bool started_ = false;
    double target_ = 0;  // the balance last seen
    double shown_ = 0;
};

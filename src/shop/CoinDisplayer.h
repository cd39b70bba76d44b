// Shows the player's coin balance in the compact large-number form.
#pragma once

#include <string>

#include "components/ValueDisplayerUnified.h"

class PlayerDataObject;

class CoinDisplayer : public Orin::Core::UI::ValueDisplayerUnified<double> {
public:
    // The record whose balance shows; set by the scene assembly.
    PlayerDataObject* playerDataObject = nullptr;

    double GetCurrentValue() override;
    std::string GetString(double value) override;
};

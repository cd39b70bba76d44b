// Shows the player's coin balance in the compact large-number form.
#pragma once

#include <string>

#include "components/ValueDisplayerUnified.h"

class CoinDisplayer : public Orin::Core::UI::ValueDisplayerUnified<double> {
public:
    double GetCurrentValue() override;
    std::string GetString(double value) override;
};

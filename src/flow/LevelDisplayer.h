// Shows the level in play as the prefix followed by its number counted from 1 ("LEVEL7").
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "components/ValueDisplayerUnified.h"
#include "flow/NextLevelButton.h"

class LevelDisplayer : public Orin::Core::UI::ValueDisplayerUnified<std::int32_t> {
public:
    std::string levelPrefix = "LEVEL";
    std::int32_t levelNumberModification = 0;
    // A title in place of the level (the daily puzzle's day) while it answers a text.
    std::function<std::string()> specialTitle;

    // The level number last produced for display, kept for the win screen.
    static std::int32_t NumLevel() { return NextLevelButton::numLevel; }

    std::int32_t GetCurrentValue() override;
    std::string GetString(std::int32_t value) override;

protected:
    void Update() override;

private:
    std::string shownTitle;
};

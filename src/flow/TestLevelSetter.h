// A tester's input that moves the player back to an earlier level, taken at the next spawn.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/Component.h"

class CampaignLevels;

class TestLevelSetter : public Component {
public:
    // The text the tester typed into the screen's input field.
    std::string inputField;
    // Set by the assembly: a replay is a campaign level, whatever kind of level is selected.
    CampaignLevels* campaign = nullptr;

    void SetLevel();
    // A decimal int32 as typed (surrounding blanks and a sign allowed); none for anything else.
    static std::optional<int> ParseLevel(std::string_view text);
};

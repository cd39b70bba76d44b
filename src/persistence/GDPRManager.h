// The player's answer to the data-consent question, kept in the preference "GDPRConsent"
// (1 consent, 0 refusal, absent not asked yet). Read once a run; a change is written at once.
#pragma once

#include <string_view>
#include "framework/RunContext.h"

class PlayerPrefs;

// What GDPRManager keeps for the whole run, in the run context.
struct GDPRManagerRun {
    PlayerPrefs* store = nullptr;
    bool inited = false;
    bool isConsent = false;
    bool asked = false;
};

class GDPRManager {
public:
    static constexpr std::string_view GDPRConsentKey = "GDPRConsent";

    // The store the answer lives in (set by the assembly). Setting it reads the answer afresh.
    static void SetPreferenceStore(PlayerPrefs* prefs);

    static void TryInit();
    static bool IsConsent();
    static void SetIsConsent(bool value);
    static bool Asked();

private:
    static constexpr Orin::Core::RunValue<&GDPRManagerRun::store> store{};
    static constexpr Orin::Core::RunValue<&GDPRManagerRun::inited> inited{};
    static constexpr Orin::Core::RunValue<&GDPRManagerRun::isConsent> isConsent{};
    static constexpr Orin::Core::RunValue<&GDPRManagerRun::asked> asked{};
};

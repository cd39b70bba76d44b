// The player's answer to the data-consent question, kept in the preference "GDPRConsent"
// (1 consent, 0 refusal, absent not asked yet). Read once a run; a change is written at once.
#pragma once

#include <string_view>

class PlayerPrefs;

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
    static inline PlayerPrefs* store = nullptr;
    static inline bool inited = false;
    static inline bool isConsent = false;
    static inline bool asked = false;
};

#include "analytics/KeyLogEvent.h"

#include <atomic>
#include <exception>
#include <string>

#include "framework/OrinLog.h"
#include "framework/RunContext.h"
#include "persistence/PlayerData.h"
#include "persistence/SaveStore.h"

namespace {

struct KeyStoreRun {
    SaveStore* store = nullptr;
    // Reads and writes fail apart (a full disk still reads), each reported once until it works.
    std::atomic<bool> readsFailing{false};
    std::atomic<bool> writesFailing{false};
};

KeyStoreRun& KeyStore() {
    return Orin::Core::RunContext::Current().Get<KeyStoreRun>();
}

// Reporting never fails the game: a store that cannot be read or written is logged and the
// counter reads as its default.
template <typename T, typename F>
T Guarded(std::atomic<bool>& failing, std::string_view key, T fallback, F&& call) {
    if (!KeyStore().store) return fallback;
    try {
        T value = call(*KeyStore().store);
        failing = false;
        return value;
    } catch (const std::exception& error) {
        // One line when the store starts failing (a full disk fails every key), not one a key.
        if (!failing.exchange(true))
            Orin::Core::OrinLog::LogWarning(
                "analytics key " + std::string(key) +
                " (and those after it until one works): " + error.what());
        return fallback;
    }
}

}  // namespace

void KeyLogEvent::SetStore(SaveStore* store) {
    KeyStore().store = store;
}

SaveStore* KeyLogEvent::Store() {
    return KeyStore().store;
}

bool KeyLogEvent::LoadBool(std::string_view key, bool defaultValue) {
    return Guarded(KeyStore().readsFailing, key, defaultValue,
                   [&](SaveStore& s) { return s.LoadBool(key, defaultValue); });
}

void KeyLogEvent::SaveBool(std::string_view key, bool value) {
    Guarded(KeyStore().writesFailing, key, false, [&](SaveStore& s) {
        s.SaveBool(key, value);
        return true;
    });
}

int KeyLogEvent::LoadInt(std::string_view key, int defaultValue) {
    return Guarded(KeyStore().readsFailing, key, defaultValue,
                   [&](SaveStore& s) { return s.LoadInt(key, defaultValue); });
}

void KeyLogEvent::SaveInt(std::string_view key, int value) {
    Guarded(KeyStore().writesFailing, key, false, [&](SaveStore& s) {
        s.SaveInt(key, value);
        return true;
    });
}

int KeyLogEvent::AddInt(std::string_view key, int delta) {
    // Counters stop at the int limits instead of wrapping.
    const int value = PlayerData::SaturatingAdd(LoadInt(key), delta);
    SaveInt(key, value);
    return value;
}

int KeyLogEvent::numViewAds() {
    return LoadInt(NUM_VIEW_AD);
}
void KeyLogEvent::SetNumViewAds(int value) {
    SaveInt(NUM_VIEW_AD, value);
}
int KeyLogEvent::numViewInterPerDay() {
    return LoadInt(NUM_INTER_VIEW_PER_DAY);
}
void KeyLogEvent::SetNumViewInterPerDay(int value) {
    SaveInt(NUM_INTER_VIEW_PER_DAY, value);
}
int KeyLogEvent::numViewVideoPerDay() {
    return LoadInt(NUM_VIDEO_VIEW_PER_DAY);
}
void KeyLogEvent::SetNumViewVideoPerDay(int value) {
    SaveInt(NUM_VIDEO_VIEW_PER_DAY, value);
}

std::int64_t KeyLogEvent::dateTimeOpenGame() {
    return Guarded(KeyStore().readsFailing, DAY_CAMPAIGN_AD_IN_DAY, std::int64_t{0},
                   [](SaveStore& s) { return s.LoadDateTime(DAY_CAMPAIGN_AD_IN_DAY, 0); });
}

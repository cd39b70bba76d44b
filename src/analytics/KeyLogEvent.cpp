#include "analytics/KeyLogEvent.h"

#include <exception>
#include <string>

#include "framework/OrinLog.h"
#include "persistence/SaveStore.h"

namespace {

SaveStore* store_ = nullptr;

// Reporting never fails the game: a store that cannot be read or written is logged and the
// counter reads as its default.
template <typename T, typename F>
T Guarded(std::string_view key, T fallback, F&& call) {
    if (!store_) return fallback;
    try {
        return call(*store_);
    } catch (const std::exception& error) {
        Orin::Core::OrinLog::LogWarning("analytics key " + std::string(key) + ": " + error.what());
        return fallback;
    }
}

}  // namespace

void KeyLogEvent::SetStore(SaveStore* store) {
    store_ = store;
}

SaveStore* KeyLogEvent::Store() {
    return store_;
}

bool KeyLogEvent::LoadBool(std::string_view key, bool defaultValue) {
    return Guarded(key, defaultValue, [&](SaveStore& s) { return s.LoadBool(key, defaultValue); });
}

void KeyLogEvent::SaveBool(std::string_view key, bool value) {
    Guarded(key, false, [&](SaveStore& s) {
        s.SaveBool(key, value);
        return true;
    });
}

int KeyLogEvent::LoadInt(std::string_view key, int defaultValue) {
    return Guarded(key, defaultValue, [&](SaveStore& s) { return s.LoadInt(key, defaultValue); });
}

void KeyLogEvent::SaveInt(std::string_view key, int value) {
    Guarded(key, false, [&](SaveStore& s) {
        s.SaveInt(key, value);
        return true;
    });
}

int KeyLogEvent::AddInt(std::string_view key, int delta) {
    const int value = LoadInt(key) + delta;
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
    return Guarded(DAY_CAMPAIGN_AD_IN_DAY, std::int64_t{0},
                   [](SaveStore& s) { return s.LoadDateTime(DAY_CAMPAIGN_AD_IN_DAY, 0); });
}

#include "analytics/KeyLogEvent.h"

#include "persistence/SaveStore.h"

namespace {
SaveStore* store_ = nullptr;
}  // namespace

void KeyLogEvent::SetStore(SaveStore* store) {
    store_ = store;
}

SaveStore* KeyLogEvent::Store() {
    return store_;
}

bool KeyLogEvent::LoadBool(std::string_view key, bool defaultValue) {
    return store_ ? store_->LoadBool(key, defaultValue) : defaultValue;
}

void KeyLogEvent::SaveBool(std::string_view key, bool value) {
    if (store_) store_->SaveBool(key, value);
}

int KeyLogEvent::LoadInt(std::string_view key, int defaultValue) {
    return store_ ? store_->LoadInt(key, defaultValue) : defaultValue;
}

void KeyLogEvent::SaveInt(std::string_view key, int value) {
    if (store_) store_->SaveInt(key, value);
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
    return store_ ? store_->LoadDateTime(DAY_CAMPAIGN_AD_IN_DAY, 0) : 0;
}

#include "config/FirebaseRemoteConfig.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

#include "components/MainThreadHelper.h"
#include "config/RemoteConfigDefaults.h"
#include "config/ValueRemoteConfig.h"
#include "engine/Component.h"
#include "framework/PortableCharConv.h"

namespace {

using Orin::Core::Architecture::Helper::MainThreadHelper;
using TaskStatus = IRemoteConfigService::TaskStatus;
using Defaults = RemoteConfigDefaults;

// The service answers within a launch or not at all; the getters look again at this period.
constexpr float PollSeconds = 0.1f;

std::string_view Trimmed(std::string_view text) {
    auto space = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!text.empty() && space(text.front())) text.remove_prefix(1);
    while (!text.empty() && space(text.back())) text.remove_suffix(1);
    return text;
}

// The number's own text: surrounding spaces and one leading plus sign go, nothing else.
std::optional<std::string_view> NumberText(std::string_view text) {
    text = Trimmed(text);
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && (text.front() == '+' || text.front() == '-')) return std::nullopt;
    }
    if (text.empty()) return std::nullopt;
    return text;
}

// The whole text as a number of type T, or nothing (letters after digits, out of range, empty).
template <class T>
std::optional<T> ParseWhole(std::string_view text) {
    const std::optional<std::string_view> digits = NumberText(text);
    if (!digits) return std::nullopt;
    T value{};
    const char* last = digits->data() + digits->size();
    std::from_chars_result result;
    if constexpr (std::is_floating_point_v<T>)
        result = Orin::Core::PortableCharConv::FromChars(digits->data(), last, value);
    else
        result = std::from_chars(digits->data(), last, value);
    const auto [end, error] = result;
    if (error != std::errc{} || end != last) return std::nullopt;
    return value;
}

// Whole decimal int32 ("7", "-3", " 12 ").
std::optional<int> ParseInt(std::string_view text) {
    return ParseWhole<std::int32_t>(text);
}

// Finite decimal number ("5", "-0.25", "1e-3"); "inf" and "nan" would put the tubes nowhere.
std::optional<float> ParseFloat(std::string_view text) {
    const std::optional<float> value = ParseWhole<float>(text);
    if (!value || !std::isfinite(*value)) return std::nullopt;
    return value;
}

}  // namespace

FirebaseRemoteConfig::FirebaseRemoteConfig(IRemoteConfigService& service, Component& host)
    : FirebaseRemoteConfig(service, host, RemoteConfigRanges::FromAssets()) {}

FirebaseRemoteConfig::FirebaseRemoteConfig(IRemoteConfigService& service, Component& host,
                                           RemoteConfigRanges ranges)
    : service_(service), host_(host), ranges_(std::move(ranges)) {
    // Created here on the main thread, so the service's completions have somewhere to go.
    MainThreadHelper::Instance();
    InitFirebaseRemoteConfig();
    host_.StartRoutine(GetValueRemoteConfig());
}

FirebaseRemoteConfig::~FirebaseRemoteConfig() = default;

// Any thread: the service's completions touch nothing of the client until they are back on the
// main thread, and are dropped there if the client has gone.
void FirebaseRemoteConfig::PostToMainThread(std::weak_ptr<bool> alive, std::function<void()> work) {
    MainThreadHelper* helper = MainThreadHelper::Existing();
    if (helper == nullptr) return;  // the game is shutting down
    helper->DispatchToMainThread([alive = std::move(alive), work = std::move(work)] {
        if (alive.lock()) work();
    });
}

void FirebaseRemoteConfig::InitFirebaseRemoteConfig() {
    service_.CheckAndFixDependenciesAsync(
        [this, alive = std::weak_ptr<bool>(alive_)](IRemoteConfigService::DependencyStatus status) {
            PostToMainThread(alive, [this, status] {
                if (status == IRemoteConfigService::DependencyStatus::Available) FetchDataAsync();
            });
        });
}

void FirebaseRemoteConfig::FetchDataAsync() {
    if (fetchStarted_) return;  // one fetch per launch, whatever its outcome
    fetchStarted_ = true;
    service_.FetchAsync(std::chrono::seconds::zero(),
                        [this, alive = std::weak_ptr<bool>(alive_)](TaskStatus status) {
                            PostToMainThread(alive, [this, status] {
                                // Activate before the state moves, so no getter reads values from
                                // before the fetch.
                                service_.Activate();
                                FetchComplete(status);
                            });
                        });
}

void FirebaseRemoteConfig::FetchComplete(TaskStatus status) {
    if (_stateRemoteConfig != StateRemoteConfig::WaitingConfig) return;
    if (status != TaskStatus::Completed) {
        _stateRemoteConfig = StateRemoteConfig::Fail;
        return;
    }
    _stateRemoteConfig = StateRemoteConfig::Complete;
    OnFetchCompleted.Invoke();
}

Routine FirebaseRemoteConfig::WaitForAnswer() {
    while (_stateRemoteConfig == StateRemoteConfig::WaitingConfig) {
        co_await WaitRealSeconds{PollSeconds};
    }
}

int FirebaseRemoteConfig::Tuned(const RemoteConfigRanges& ranges, std::string_view key,
                                std::string_view text, int fallback) {
    const std::optional<int> value = ParseInt(text);
    const std::optional<RemoteConfigRanges::Range> range = ranges.Find(key);
    return value && range && range->Contains(*value) ? *value : fallback;
}

float FirebaseRemoteConfig::Tuned(const RemoteConfigRanges& ranges, std::string_view key,
                                  std::string_view text, float fallback) {
    const std::optional<float> value = ParseFloat(text);
    const std::optional<RemoteConfigRanges::Range> range = ranges.Find(key);
    return value && range && range->ContainsFloat(*value) ? *value : fallback;
}

Routine FirebaseRemoteConfig::GetInt(std::string_view key, int fallback, int& result) {
    co_await WaitForAnswer();
    result = fallback;
    try {
        result = Tuned(ranges_, key, service_.GetValue(key), fallback);
    } catch (...) {
        // A getter never fails: any error reading the value is the fallback.
    }
}

Routine FirebaseRemoteConfig::GetFloat(std::string_view key, float fallback, float& result) {
    co_await WaitForAnswer();
    result = fallback;
    try {
        result = Tuned(ranges_, key, service_.GetValue(key), fallback);
    } catch (...) {
        // As above.
    }
}

Routine FirebaseRemoteConfig::GetLevelStartShowInter(int& result) {
    return GetInt(Defaults::levelStartShowInter.key, Defaults::levelStartShowInter.fallback,
                  result);
}
Routine FirebaseRemoteConfig::GetDurationShowInterFromInter(int& result) {
    return GetInt(Defaults::durationShowInterFromInter.key,
                  Defaults::durationShowInterFromInter.fallback, result);
}
Routine FirebaseRemoteConfig::GetDurationShowInterFromVideo(int& result) {
    return GetInt(Defaults::durationShowInterFromVideo.key,
                  Defaults::durationShowInterFromVideo.fallback, result);
}
Routine FirebaseRemoteConfig::GetLevelStartShowRate(int& result) {
    return GetInt(Defaults::levelStartRate.key, Defaults::levelStartRate.fallback, result);
}
Routine FirebaseRemoteConfig::GetDistanceShowRate(int& result) {
    return GetInt(Defaults::distanceShowRate.key, Defaults::distanceShowRate.fallback, result);
}
Routine FirebaseRemoteConfig::GetSpeedWater(float& result) {
    return GetFloat(Defaults::speedWater.key, Defaults::speedWater.fallback, result);
}
Routine FirebaseRemoteConfig::GetMoveSpeed(int& result) {
    return GetInt(Defaults::moveSpeed.key, Defaults::moveSpeed.fallback, result);
}
Routine FirebaseRemoteConfig::GetRotationSpeed(int& result) {
    return GetInt(Defaults::rotationSpeed.key, Defaults::rotationSpeed.fallback, result);
}
Routine FirebaseRemoteConfig::GetMaxRotationSpeed(int& result) {
    return GetInt(Defaults::maxRotationSpeed.key, Defaults::maxRotationSpeed.fallback, result);
}
Routine FirebaseRemoteConfig::GetLifUpFactor(float& result) {
    return GetFloat(Defaults::lifUpFactor.key, Defaults::lifUpFactor.fallback, result);
}
Routine FirebaseRemoteConfig::GetGivingLifUpFactor(float& result) {
    return GetFloat(Defaults::givingLifUpFactor.key, Defaults::givingLifUpFactor.fallback, result);
}

Routine FirebaseRemoteConfig::GetValueRemoteConfig() {
    co_await GetLevelStartShowRate(ValueRemoteConfig::levelStartRate);
    co_await GetDistanceShowRate(ValueRemoteConfig::distanceShowRate);
    co_await GetSpeedWater(ValueRemoteConfig::speedWater);
    co_await GetMoveSpeed(ValueRemoteConfig::moveSpeed);
    co_await GetRotationSpeed(ValueRemoteConfig::rotationSpeed);
    co_await GetMaxRotationSpeed(ValueRemoteConfig::maxRotationSpeed);
    co_await GetLifUpFactor(ValueRemoteConfig::lifUpFactor);
    co_await GetGivingLifUpFactor(ValueRemoteConfig::givingLifUpFactor);
}

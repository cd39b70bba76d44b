// The remote configuration service the game talks to: prerequisites, fetch, activate, read.
#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <string_view>

class IRemoteConfigService {
public:
    // Only Available lets the game fetch; every other status ends the start-up of remote values.
    enum class DependencyStatus {
        Available,
        UnavailableMissing,
        UnavailableInvalid,
        UnavailableOther
    };
    // How a fetch task ended.
    enum class TaskStatus { Completed, Faulted, Canceled };

    virtual ~IRemoteConfigService() = default;

    // Checks and, where it can, repairs what the service needs. `done` may run on any thread.
    virtual void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) = 0;
    // Fetches the remote values, using a cached answer only if it is younger than `cacheAge`.
    // Runs elsewhere; `done` may run on any thread.
    virtual void FetchAsync(std::chrono::seconds cacheAge,
                            std::function<void(TaskStatus)> done) = 0;
    // Main thread: makes the last fetched values the ones reads see. False when nothing new was
    // fetched (the earlier active values stay).
    virtual bool Activate() = 0;
    // Main thread: the active value of a key as text; a key without a value reads as "".
    virtual std::string GetValue(std::string_view key) const = 0;
};

// Records the first launch and adds up the time the player spends away from the app.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

class SaveStore;

class TimeGame {
public:
    static constexpr std::string_view TIME_START_GAME = "timeStartGame";
    static constexpr std::string_view TIME_OUT_GAME = "timeOutGame";
    static constexpr std::string_view DISTANCE_TIME_FROM_END_TO_START_GAME = "distance_time";

    // Local date-time ticks now; the game reads the wall clock, tests script it.
    using Clock = std::function<std::int64_t()>;

    // Stores the first launch once, then counts the time since the last pause as time away.
    explicit TimeGame(SaveStore& store, Clock now = {});

    void SaveDateTimeOutGame();
    // Adds the whole seconds since the last pause to the stored time away.
    void GetDistanceTimeBackToGame();

private:
    void StampStart();
    static void Guarded(const std::function<void()>& write);

    SaveStore& store_;
    Clock now_;
};

#include "analytics/TimeGame.h"

#include <algorithm>
#include <exception>
#include <limits>
#include <string>
#include <utility>

#include "framework/OrinLog.h"
#include "persistence/DateTimeTicks.h"
#include "persistence/SaveStore.h"

TimeGame::TimeGame(SaveStore& store, Clock now) : store_(store), now_(std::move(now)) {
    if (!now_) now_ = [] { return DateTimeTicks::Now(); };
    // A write the storage refuses (a full disk) is logged and tried again at the next pause:
    // the launch goes on either way.
    Guarded([this] { StampStart(); });
    Guarded([this] {
        if (store_.Exists(TIME_OUT_GAME))
            GetDistanceTimeBackToGame();
        else
            store_.SaveDateTime(TIME_OUT_GAME, now_());
    });
}

void TimeGame::StampStart() {
    if (!store_.Exists(TIME_START_GAME)) store_.SaveDateTime(TIME_START_GAME, now_());
}

void TimeGame::Guarded(const std::function<void()>& write) {
    try {
        write();
    } catch (const std::exception& error) {
        Orin::Core::OrinLog::LogWarning(std::string("play-time tracking: ") + error.what() +
                                        "; trying again at the next pause");
    }
}

void TimeGame::SaveDateTimeOutGame() {
    Guarded([this] {
        StampStart();
        store_.SaveDateTime(TIME_OUT_GAME, now_());
    });
}

void TimeGame::GetDistanceTimeBackToGame() {
    const std::int64_t out = store_.LoadDateTime(TIME_OUT_GAME, now_());
    // Seconds away, added up across launches: a clock set back adds nothing, a damaged stamp or
    // total cannot wrap the sum, which stops at the int limit.
    const std::int64_t away =
        std::max<std::int64_t>((now_() - out) / DateTimeTicks::TicksPerSecond, 0);
    const std::int64_t before =
        std::max<std::int32_t>(store_.LoadInt(DISTANCE_TIME_FROM_END_TO_START_GAME, 0), 0);
    const std::int64_t total =
        std::min<std::int64_t>(before + away, std::numeric_limits<std::int32_t>::max());
    Guarded([&] {
        store_.SaveInt(DISTANCE_TIME_FROM_END_TO_START_GAME, static_cast<std::int32_t>(total));
    });
}

#include "analytics/TimeGame.h"

#include <utility>

#include "persistence/DateTimeTicks.h"
#include "persistence/SaveStore.h"

TimeGame::TimeGame(SaveStore& store, Clock now) : store_(store), now_(std::move(now)) {
    if (!now_) now_ = [] { return DateTimeTicks::Now(); };
    if (!store_.Exists(TIME_START_GAME)) store_.SaveDateTime(TIME_START_GAME, now_());
    if (store_.Exists(TIME_OUT_GAME))
        GetDistanceTimeBackToGame();
    else
        SaveDateTimeOutGame();
}

void TimeGame::SaveDateTimeOutGame() {
    store_.SaveDateTime(TIME_OUT_GAME, now_());
}

void TimeGame::GetDistanceTimeBackToGame() {
    const std::int64_t out = store_.LoadDateTime(TIME_OUT_GAME, now_());
    const auto away = static_cast<std::int32_t>((now_() - out) / DateTimeTicks::TicksPerSecond);
    const std::int32_t before = store_.LoadInt(DISTANCE_TIME_FROM_END_TO_START_GAME, 0);
    store_.SaveInt(DISTANCE_TIME_FROM_END_TO_START_GAME, before + away);
}

#include "flow/DailyPuzzle.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "analytics/FirebaseLogEvent.h"
#include "engine/AssetPath.h"
#include "flow/CampaignLevels.h"
#include "flow/Entry.h"
#include "flow/GameStateManager.h"
#include "flow/LevelSpawner.h"
#include "flow/PourStars.h"
#include "framework/CivilDate.h"
#include "persistence/PlayerDataObject.h"
#include "playfield/tube/TubeMovement.h"
#include "puzzle/RandomStream.h"

using Orin::Core::CivilDate;

const DataSchema& DailyPuzzle::Settings::Schema() {
    static const DataSchema schema{
        {"colorCountByWeekday", DataRule::List(7, 7)},
        {"colorCountByWeekday[]", DataRule::Integer(1, 12)},
        {"winCoins", DataRule::Integer(0, CampaignLevels::MaxRewardCoins)},
        {"videoCoins", DataRule::Integer(0, CampaignLevels::MaxRewardCoins)},
    };
    return schema;
}

DailyPuzzle::Settings DailyPuzzle::Settings::Read(const std::filesystem::path& file) {
    const nlohmann::json document = Schema().ReadFile(file);
    Settings read;
    const nlohmann::json& counts = document.at("colorCountByWeekday");
    for (std::size_t i = 0; i < read.colorCountByWeekday.size(); ++i)
        read.colorCountByWeekday[i] = counts.at(i).get<std::int32_t>();
    read.rewards = {document.at("winCoins").get<double>(), document.at("videoCoins").get<double>()};
    return read;
}

DailyPuzzle::Settings DailyPuzzle::Settings::ReadFromAssets() {
    return Read(AssetPath(DataFileName));
}

LevelDeal DailyPuzzle::DealOf(std::int32_t day, const Settings& settings) {
    // The day's own stream gives the seed, so neighbouring days deal unrelated levels.
    RandomStream stream(static_cast<std::uint64_t>(static_cast<std::int64_t>(day)) ^ SeedSalt);
    LevelDeal deal;
    deal.colorCount =
        settings.colorCountByWeekday[static_cast<std::size_t>(CivilDate::Weekday(day))];
    deal.seed = stream.NextUInt64();
    deal.provenSolvable = true;
    return deal;
}

std::int32_t DailyPuzzle::Today() {
    return CivilDate::UtcDay(std::chrono::system_clock::now());
}

LevelDeal DailyPuzzle::NextDeal(const PlayerData& record) const {
    LevelDeal deal = DealOf(day, settings);
    // The level the player left: what the hint and the bot report, and nothing the deal uses.
    deal.levelId = record.Level();
    return deal;
}

void DailyPuzzle::ApplyWin(PlayerData& record, bool) const {
    // The campaign's level stays where it was: the daily neither levels up nor moves it.
    paysThisWin = record.SolveDaily(day);
    std::optional<PourStars::Count> count = PourStars::OfCurrentLevel();
    FirebaseLogEvent::LogEventDailyComplete(CivilDate::Format(day), count ? count->pours : 0,
                                            count ? count->best : std::nullopt,
                                            record.DailyStreak(today()));
}

bool DailyPuzzle::InPlay() const {
    const Entry* entry = Entry::Instance();
    return entry && entry->levelSpawner && entry->levelSpawner->CurrentSource() == this;
}

bool DailyPuzzle::CanOpen() const {
    const Entry* entry = Entry::Instance();
    if (!entry || !entry->levelSpawner || !entry->gameStateManager || !entry->playerDataObject)
        return false;
    return entry->gameStateManager->CurrentState() != GameState::Over &&
           !TubeMovement::IsTransfering();
}

bool DailyPuzzle::Open(std::int32_t value) {
    if (!CanOpen()) return false;
    Select(value);
    Entry::Instance()->levelSpawner->SpawnLevelEntry();
    return true;
}

void DailyPuzzle::Select(std::int32_t value) {
    Entry* entry = Entry::Instance();
    if (!entry || !entry->levelSpawner || !entry->playerDataObject)
        throw std::logic_error("DailyPuzzle needs the scene root with its spawner and record");
    day = value;
    entry->levelSpawner->SelectSource(*this);
    FirebaseLogEvent::LogEventDailyStart(CivilDate::Format(day),
                                         entry->playerDataObject->Data().DailyStreak(today()));
}

bool DailyPuzzle::BackToCampaign() {
    if (!InPlay() || !afterWin || !CanOpen()) return false;
    Entry& entry = *Entry::Instance();
    entry.levelSpawner->SelectSource(*afterWin);
    entry.levelSpawner->SpawnLevelEntry();
    return true;
}

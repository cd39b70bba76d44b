// The daily puzzle: one deal for each calendar day (UTC), the same for every player, dealt from a
// stream of the day's own seed and kept only with a proven solution; its colour count follows the
// weekday (data/daily.json). A win marks the day solved in the record (once: a solved day pays
// nothing again) and play goes back to the campaign at the level it left.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "engine/DataSchema.h"
#include "flow/LevelSource.h"

class DailyPuzzle final : public LevelSource {
public:
    struct Settings {
        static constexpr const char* DataFileName = "daily.json";
        // Monday first; every entry 1 to 12.
        std::array<std::int32_t, 7> colorCountByWeekday{5, 6, 7, 8, 9, 10, 11};
        WinRewards rewards{200, 600};

        static const DataSchema& Schema();
        // Throws DataFileError naming the file and the fault.
        static Settings Read(const std::filesystem::path& file);
        static Settings ReadFromAssets();
    };

    // Set by the assembly.
    Settings settings;
    // Where play goes after a won daily: the campaign.
    LevelSource* afterWin = nullptr;
    // The UTC day now (a test sets another clock).
    std::function<std::int32_t()> today = Today;

    // The deal of a day alone: the same on every device and in the tool. Its levelId is 0; the
    // game's spawn writes the player's level there.
    static LevelDeal DealOf(std::int32_t day, const Settings& settings);
    static std::int32_t Today();

    // The day the next spawn of this source deals.
    std::int32_t Day() const { return day; }
    void SetDay(std::int32_t value) { day = value; }
    // Whether the level in play is a daily (this source dealt it).
    bool InPlay() const;
    // Whether Open may start a day now: the scene is there, no pour is under way and the game
    // is not over (the win screen waits for NEXT).
    bool CanOpen() const;
    // Plays `day` now through the spawner (the undo history and the extra tube start afresh);
    // false, and nothing changes, when CanOpen says no.
    bool Open(std::int32_t day);
    // Makes `day` the next spawn's deal (a tester's --daily, before the scene's first deal).
    void Select(std::int32_t day);
    // Leaves an unsolved daily for the campaign's level, dealt afresh; false when no daily is
    // in play or CanOpen says no.
    bool BackToCampaign();

    LevelDeal NextDeal(const PlayerData& record) const override;
    void ApplyWin(PlayerData& record, bool isRepeatedLevel) const override;
    // Nothing when the won day had been solved before.
    WinRewards Rewards() const override { return paysThisWin ? settings.rewards : WinRewards{}; }
    LevelSource* SourceAfterWin() const override { return afterWin; }

    // Mixed into the day so the daily deals are not the campaign's seeds.
    static constexpr std::uint64_t SeedSalt = 0x9E3779B97F4A7C15ull;

private:
    std::int32_t day = Today();
    mutable bool paysThisWin = false;
};

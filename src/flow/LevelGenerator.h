// Maps a level number to a colour count and deals a fresh layout for it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <future>
#include <memory>
#include <optional>
#include <vector>

#include "engine/Component.h"
#include "engine/DataSchema.h"
#include "puzzle/FairDeal.h"
#include "puzzle/LevelEntry.h"

class LevelGenerator : public Component {
public:
    // Entry i is the colour count of level i; later levels use the last entry.
    std::vector<std::int32_t> colorCountByLevels;
    // With solvableOnly, a deal the solver proves unsolvable is dealt again (levels.json's
    // "dealSolvableOnly"); off, every deal is the generator's first accepted one.
    FairDealOptions fairDeal;

    std::int32_t GetColorCount(std::int32_t level) const;
    std::shared_ptr<LevelEntry> GetLevelEntry(std::int32_t level, bool tryLastLoadedLevel,
                                              bool& isRepeatedLevel) const;
    // For the player record's current level.
    std::shared_ptr<LevelEntry> GetLevelEntryForCurrentLevel(bool& isRepeatedLevel) const;

    // Longer lists are a slip in the file, not a plan: later levels use the last entry anyway.
    static constexpr std::size_t MaxLevelEntries = 1000;

    // data/levels.json: every entry from 1 to the palette size (12), at least one; an optional
    // "dealSolvableOnly" true or false.
    static const DataSchema& Schema();
    // The list from a levels file: {"colorCountByLevels": [...]}. Throws std::runtime_error
    // (a DataFileError for a broken rule) naming the file and the fault.
    static std::vector<std::int32_t> ReadColorCounts(const std::filesystem::path& file);
    // The same file's "dealSolvableOnly" (false when absent), checked by the same schema.
    static bool ReadDealSolvableOnly(const std::filesystem::path& file);

    // What the last deal took (re-deals, the solver's verdict).
    const FairDealReport& LastDeal() const { return lastDeal; }

    // With fair deals, deals the given level now and has a worker thread decide it, so the
    // spawn that asks for it later (after the win screen) does not run the solver on the frame.
    // The deal itself draws on the main thread, where every random draw of the game happens.
    void Prepare(std::int32_t level);
    // Whether a prepared deal for that level waits, decided or not.
    bool HasPrepared(std::int32_t level) const { return prepared && prepared->level == level; }
    // The prepared deal, whatever its level; null when none waits.
    const LevelEntry* PreparedEntry() const { return prepared ? prepared->entry.get() : nullptr; }

protected:
    void Update() override;
    void OnDestroy() override;

private:
    struct PreparedDeal {
        std::int32_t level = 0;
        std::shared_ptr<LevelEntry> entry;
        FairDealReport report;
        std::future<Solvability> verdict;
    };
    void Decide(PreparedDeal& deal) const;
    // The prepared deal for the level once decided and not proven unsolvable; null otherwise.
    std::shared_ptr<LevelEntry> TakePrepared(std::int32_t level) const;

    mutable FairDealReport lastDeal;
    mutable std::optional<PreparedDeal> prepared;
};

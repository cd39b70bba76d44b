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
#include "flow/LevelDeal.h"
#include "puzzle/DifficultyCurve.h"
#include "puzzle/FairDeal.h"
#include "puzzle/LevelEntry.h"

class LevelGenerator : public Component {
public:
    // Entry i is the colour count of level i; later levels use the last entry.
    std::vector<std::int32_t> colorCountByLevels;
    // With solvableOnly, a deal the solver proves unsolvable is dealt again (levels.json's
    // "dealSolvableOnly"); off, every deal is the generator's first accepted one.
    FairDealOptions fairDeal;
    // With the curve on (levels.json's "difficultyCurve"), each deal is drawn again, by the same
    // generator and colour count, until its difficulty score lies in the level's band.
    DifficultyCurve difficultyCurve;

    std::int32_t GetColorCount(std::int32_t level) const;
    // A fresh deal of the level (GetLevel(FreshDeal(level))); the flag is always false.
    std::shared_ptr<LevelEntry> GetLevelEntry(std::int32_t level, bool tryLastLoadedLevel,
                                              bool& isRepeatedLevel) const;
    // The level's colour count, no seed of its own, and the curve's band for it.
    LevelDeal FreshDeal(std::int32_t level) const {
        return {level, GetColorCount(level), {}, difficultyCurve.BandFor(level)};
    }
    // The deal asked for: the prepared one when it stands for it, else dealt now. The entry is
    // FairDeal::Deal(fairDeal, seed, colour count) either way.
    std::shared_ptr<LevelEntry> GetLevel(const LevelDeal& deal) const;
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
    // The same file's "difficultyCurve" (off when absent).
    static DifficultyCurve ReadDifficultyCurve(const std::filesystem::path& file);

    // The fair-deal options for one deal: its band, if it has one, and the curve's bound.
    FairDealOptions OptionsFor(const LevelDeal& deal) const;

    // What the last deal took (re-deals, draws, the solver's verdict, the fewest pours).
    const FairDealReport& LastDeal() const { return lastDeal; }

    // With fair deals, deals the given level now and has a worker thread decide it, so the
    // spawn that asks for it later (after the win screen) does not run the solver on the frame.
    // Re-deals after a proven unsolvable deal continue the deal's own stream on the main thread.
    void Prepare(const LevelDeal& deal);
    // Whether a prepared deal for that level waits, decided or not.
    bool HasPrepared(std::int32_t level) const {
        return prepared && prepared->deal.levelId == level;
    }
    // The seed the prepared deal was dealt from; none when no deal waits.
    std::optional<std::uint64_t> PreparedSeed() const {
        return prepared ? prepared->deal.seed : std::nullopt;
    }
    // Whether the prepared deal's draws have ended and one of them is chosen; false when none
    // waits.
    bool PreparedChosen() const { return prepared && prepared->choice->Done(); }
    // The prepared deal, whatever its level: the one chosen once the draws ended, else the draw
    // being judged; null when none waits.
    const LevelEntry* PreparedEntry() const {
        if (!prepared) return nullptr;
        return prepared->choice->Done() ? prepared->choice->Best().get() : prepared->entry.get();
    }

protected:
    void Update() override;
    void OnDestroy() override;

private:
    struct PreparedDeal {
        LevelDeal deal;  // its seed always set
        RandomStream stream;
        std::shared_ptr<LevelEntry> entry;  // the draw being judged
        std::int32_t attempts = 0;
        std::optional<DealChoice> choice;
        std::future<DealVerdict> verdict;
    };
    void Decide(PreparedDeal& deal) const;
    // The prepared deal when it stands for the one asked, once decided and not proven
    // unsolvable; null otherwise.
    std::shared_ptr<LevelEntry> TakePrepared(const LevelDeal& wanted) const;

    mutable FairDealReport lastDeal;
    mutable std::optional<PreparedDeal> prepared;
};

#include "flow/LevelGenerator.h"

#include <chrono>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "cosmetics/ColorManager.h"
#include "flow/Entry.h"
#include "framework/WorkerThreads.h"
#include "persistence/PlayerDataObject.h"
#include "puzzle/Random.h"

std::int32_t LevelGenerator::GetColorCount(std::int32_t level) const {
    if (colorCountByLevels.empty()) throw std::logic_error("LevelGenerator has no colour counts");
    if (level < 0)
        throw std::out_of_range("level " + std::to_string(level) + " has no colour count");
    const auto index = static_cast<std::size_t>(level);
    return index < colorCountByLevels.size() ? colorCountByLevels[index]
                                             : colorCountByLevels.back();
}

std::shared_ptr<LevelEntry> LevelGenerator::GetLevelEntry(std::int32_t level,
                                                          bool /*tryLastLoadedLevel*/,
                                                          bool& isRepeatedLevel) const {
    isRepeatedLevel = false;
    return GetLevel(FreshDeal(level));
}

std::shared_ptr<LevelEntry> LevelGenerator::GetLevel(const LevelDeal& deal) const {
    if (auto ready = TakePrepared(deal)) return ready;
    auto entry = std::make_shared<LevelEntry>();
    entry->levelId = deal.levelId;
    lastDeal = FairDeal::Deal(*entry, deal.colorCount, fairDeal,
                              deal.seed ? *deal.seed : Random::NextDealSeed());
    return entry;
}

void LevelGenerator::Decide(PreparedDeal& deal) const {
    const std::vector<SolverTube> tubes = Solver::TubesOf(*deal.entry);
    SolverOptions options;
    options.stateBudget = fairDeal.stateBudget;
    // The worker sees only its own copy of the tubes.
    auto search = std::make_shared<std::optional<SolverSearch>>();
    deal.verdict = Orin::Core::WorkerThreads::StartSteps<Solvability>(
        [tubes, options, search]() -> std::optional<Solvability> {
            if (!*search) search->emplace(options, tubes);
            const std::optional<SolverResult> result =
                (*search)->Advance(SolverSearch::SliceExpansions);
            if (!result) return std::nullopt;
            return result->solvability;
        });
}

void LevelGenerator::Prepare(const LevelDeal& deal) {
    if (!fairDeal.solvableOnly) return;
    if (prepared) Orin::Core::WorkerThreads::Finish(prepared->verdict);
    prepared.emplace();
    prepared->deal = deal;
    if (!prepared->deal.seed) prepared->deal.seed = Random::NextDealSeed();
    // The same stream as FairDeal::Deal's, so the prepared deal is the one that seed deals.
    prepared->stream = RandomStream(*prepared->deal.seed);
    prepared->entry = std::make_shared<LevelEntry>();
    prepared->entry->levelId = deal.levelId;
    prepared->report.attempts =
        FairDeal::DealOnce(*prepared->entry, deal.colorCount, prepared->stream);
    Decide(*prepared);
}

void LevelGenerator::Update() {
    if (!prepared || !prepared->verdict.valid() ||
        prepared->verdict.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
        return;
    prepared->report.solvability = prepared->verdict.get();
    if (prepared->report.solvability != Solvability::Unsolvable ||
        prepared->report.redeals >= fairDeal.maxRedeals)
        return;
    // Proven unsolvable: a new draw, decided in the background again.
    ++prepared->report.redeals;
    prepared->report.attempts +=
        FairDeal::DealOnce(*prepared->entry, prepared->deal.colorCount, prepared->stream);
    Decide(*prepared);
}

std::shared_ptr<LevelEntry> LevelGenerator::TakePrepared(const LevelDeal& wanted) const {
    const auto standsFor = [&wanted](const LevelDeal& deal) {
        return deal.levelId == wanted.levelId && deal.colorCount == wanted.colorCount &&
               (!wanted.seed || wanted.seed == deal.seed);
    };
    if (!prepared || !standsFor(prepared->deal)) {
        prepared.reset();
        return nullptr;
    }
    // Asked before the worker answered (the win screen left at once): its answer is near.
    if (prepared->verdict.valid()) {
        Orin::Core::WorkerThreads::Finish(prepared->verdict);
        prepared->report.solvability = prepared->verdict.get();
    }
    PreparedDeal deal = std::move(*prepared);
    prepared.reset();
    if (deal.report.solvability == Solvability::Unsolvable &&
        deal.report.redeals < fairDeal.maxRedeals)
        return nullptr;  // dealt afresh on the spot
    lastDeal = deal.report;
    return deal.entry;
}

void LevelGenerator::OnDestroy() {
    if (prepared) Orin::Core::WorkerThreads::Finish(prepared->verdict);
}

std::shared_ptr<LevelEntry> LevelGenerator::GetLevelEntryForCurrentLevel(
    bool& isRepeatedLevel) const {
    Entry* entry = Entry::Instance();
    if (!entry || !entry->playerDataObject) {
        throw std::logic_error("LevelGenerator needs the scene root and its player record");
    }
    return GetLevelEntry(entry->playerDataObject->Data().Level(), false, isRepeatedLevel);
}

const DataSchema& LevelGenerator::Schema() {
    static const DataSchema schema{
        {"dealSolvableOnly", DataRule::Boolean().Optional()},
        {"colorCountByLevels", DataRule::List(1, MaxLevelEntries)},
        {"colorCountByLevels[]", DataRule::Integer(1, ColorManager::PaletteSize)},
    };
    return schema;
}

bool LevelGenerator::ReadDealSolvableOnly(const std::filesystem::path& file) {
    const nlohmann::json document = Schema().ReadFile(file);
    return document.value("dealSolvableOnly", false);
}

std::vector<std::int32_t> LevelGenerator::ReadColorCounts(const std::filesystem::path& file) {
    const nlohmann::json document = Schema().ReadFile(file);
    std::vector<std::int32_t> counts;
    for (const nlohmann::json& value : document.at("colorCountByLevels"))
        counts.push_back(value.get<std::int32_t>());
    return counts;
}

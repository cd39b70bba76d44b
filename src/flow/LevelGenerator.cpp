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
#include "puzzle/DealJudgement.h"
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

FairDealOptions LevelGenerator::OptionsFor(const LevelDeal& deal) const {
    FairDealOptions options = fairDeal;
    options.band = deal.band;
    options.maxDraws = difficultyCurve.maxDraws;
    if (deal.provenSolvable) options.solvableOnly = options.provenOnly = true;
    return options;
}

std::shared_ptr<LevelEntry> LevelGenerator::GetLevel(const LevelDeal& deal) const {
    if (auto ready = TakePrepared(deal)) return ready;
    auto entry = std::make_shared<LevelEntry>();
    entry->levelId = deal.levelId;
    lastDeal = FairDeal::Deal(*entry, deal.colorCount, OptionsFor(deal),
                              deal.seed ? *deal.seed : Random::NextDealSeed());
    return entry;
}

void LevelGenerator::Decide(PreparedDeal& deal) const {
    const std::vector<SolverTube> tubes = Solver::TubesOf(*deal.entry);
    const std::size_t budget = fairDeal.stateBudget;
    const bool score = deal.deal.band.has_value();
    // The worker sees only its own copy of the tubes. The search, and a graded deal's first
    // pours after it, go a slice at a time, so a page without threads spreads them over frames.
    auto judgement = std::make_shared<std::optional<DealJudgement>>();
    deal.verdict = Orin::Core::WorkerThreads::StartSteps<DealVerdict>(
        [tubes, budget, score, judgement]() -> std::optional<DealVerdict> {
            if (!*judgement) judgement->emplace(tubes, budget, score);
            return (*judgement)->Advance(SolverSearch::SliceExpansions);
        });
}

void LevelGenerator::Prepare(const LevelDeal& deal) {
    const FairDealOptions options = OptionsFor(deal);
    if (!options.Judges()) return;
    if (prepared) Orin::Core::WorkerThreads::Finish(prepared->verdict);
    prepared.emplace();
    prepared->deal = deal;
    if (!prepared->deal.seed) prepared->deal.seed = Random::NextDealSeed();
    // The same stream as FairDeal::Deal's, so the prepared deal is the one that seed deals.
    prepared->stream = RandomStream(*prepared->deal.seed);
    prepared->choice.emplace(options);
    prepared->entry = std::make_shared<LevelEntry>();
    prepared->entry->levelId = deal.levelId;
    prepared->attempts = FairDeal::DealOnce(*prepared->entry, deal.colorCount, prepared->stream);
    Decide(*prepared);
}

void LevelGenerator::Update() {
    if (!prepared || !prepared->verdict.valid() ||
        prepared->verdict.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
        return;
    if (prepared->choice->Offer(prepared->entry, prepared->verdict.get())) return;
    // Proven unsolvable, or outside the band: the stream's next draw, judged in the background.
    prepared->entry = std::make_shared<LevelEntry>();
    prepared->entry->levelId = prepared->deal.levelId;
    prepared->attempts +=
        FairDeal::DealOnce(*prepared->entry, prepared->deal.colorCount, prepared->stream);
    Decide(*prepared);
}

std::shared_ptr<LevelEntry> LevelGenerator::TakePrepared(const LevelDeal& wanted) const {
    const auto standsFor = [&wanted](const LevelDeal& deal) {
        return deal.levelId == wanted.levelId && deal.colorCount == wanted.colorCount &&
               deal.band == wanted.band && deal.provenSolvable == wanted.provenSolvable &&
               (!wanted.seed || wanted.seed == deal.seed);
    };
    if (!prepared || !standsFor(prepared->deal)) {
        prepared.reset();
        return nullptr;
    }
    // Asked before the worker answered (the win screen left at once): its answer is near.
    Orin::Core::WorkerThreads::Finish(prepared->verdict);
    PreparedDeal deal = std::move(*prepared);
    prepared.reset();
    // Asked before the draws ended (the win screen left at once): the rest of them now, from the
    // same stream, so the deal is still exactly the one its seed deals.
    const FairDealOptions options = OptionsFor(deal.deal);
    bool done = deal.verdict.valid() ? deal.choice->Offer(deal.entry, deal.verdict.get())
                                     : deal.choice->Done();
    while (!done) {
        deal.entry = std::make_shared<LevelEntry>();
        deal.attempts += FairDeal::DealOnce(*deal.entry, deal.deal.colorCount, deal.stream);
        done = deal.choice->Offer(deal.entry,
                                  FairDeal::Judge(Solver::TubesOf(*deal.entry), options.stateBudget,
                                                  options.band.has_value()));
    }
    std::shared_ptr<LevelEntry> chosen = deal.choice->Best();
    chosen->levelId = deal.deal.levelId;
    lastDeal = deal.choice->Report();
    lastDeal.attempts = deal.attempts;
    return chosen;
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

namespace {

// Draws past this would keep a player waiting at the start of a run for no designer's reason.
constexpr std::int64_t MaxCurveDraws = 64;
// Far above any deal's score (twelve colours score about 60).
constexpr double MaxScore = 1000;

bool LevelsAscend(const nlohmann::json& points) {
    const auto levelOf = [](const nlohmann::json& point) -> const nlohmann::json* {
        if (!point.is_object()) return nullptr;
        const auto level = point.find("level");
        return level != point.end() && level->is_number() ? &*level : nullptr;
    };
    for (std::size_t i = 1; i < points.size(); ++i) {
        const nlohmann::json* a = levelOf(points[i - 1]);
        const nlohmann::json* b = levelOf(points[i]);
        if (!a || !b) continue;  // the fields' own rules say so
        if (a->get<double>() >= b->get<double>()) return false;
    }
    return true;
}

bool LowNotAboveHigh(const nlohmann::json& point) {
    const auto low = point.find("low");
    const auto high = point.find("high");
    if (low == point.end() || high == point.end() || !low->is_number() || !high->is_number())
        return true;  // the fields' own rules say so
    return low->get<double>() <= high->get<double>();
}

}  // namespace

const DataSchema& LevelGenerator::Schema() {
    static const DataSchema schema{
        {"dealSolvableOnly", DataRule::Boolean().Optional()},
        {"colorCountByLevels", DataRule::List(1, MaxLevelEntries)},
        {"colorCountByLevels[]", DataRule::Integer(1, ColorManager::PaletteSize)},
        {"difficultyCurve", DataRule::Object().Optional()},
        {"difficultyCurve.enabled", DataRule::Boolean()},
        {"difficultyCurve.maxDraws", DataRule::Integer(1, MaxCurveDraws)},
        {"difficultyCurve.points", DataRule::List(1, MaxLevelEntries)
                                       .Where("must list levels in ascending order", LevelsAscend)},
        {"difficultyCurve.points[]",
         DataRule::Object().Where("must have low no higher than high", LowNotAboveHigh)},
        {"difficultyCurve.points[].level", DataRule::Integer(0, 1'000'000)},
        {"difficultyCurve.points[].low", DataRule::Number(0, MaxScore)},
        {"difficultyCurve.points[].high", DataRule::Number(0, MaxScore)},
    };
    return schema;
}

DifficultyCurve LevelGenerator::ReadDifficultyCurve(const std::filesystem::path& file) {
    const nlohmann::json document = Schema().ReadFile(file);
    DifficultyCurve curve;
    if (!document.contains("difficultyCurve")) return curve;
    const nlohmann::json& json = document.at("difficultyCurve");
    curve.enabled = json.at("enabled").get<bool>();
    curve.maxDraws = json.at("maxDraws").get<std::int32_t>();
    for (const nlohmann::json& point : json.at("points")) {
        curve.points.push_back({point.at("level").get<std::int32_t>(),
                                point.at("low").get<double>(), point.at("high").get<double>()});
    }
    return curve;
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

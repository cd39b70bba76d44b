// Deals levels with the game's generator, counting the attempts until one is accepted.
#include "tools/GenerateCommand.h"

#include <algorithm>
#include <limits>
#include <ostream>

#include "engine/AssetPath.h"
#include "flow/DailyPuzzle.h"
#include "flow/LevelGenerator.h"
#include "framework/CivilDate.h"
#include "puzzle/FairDeal.h"
#include "puzzle/Random.h"
#include "tools/LevelJson.h"
#include "tools/LevelText.h"
#include "tools/ToolArgs.h"

namespace {

constexpr std::int32_t MaxColorCount = 12;

}  // namespace

std::uint64_t GenerateCommand::FirstSeed(const ToolArgs& args) {
    return args.Unsigned("--seed").value_or(RandomStream::SystemSeed());
}

bool GenerateCommand::TakeSolvableOnly(std::vector<std::string>& args) {
    const auto take = [&args](const char* flag) {
        const auto before = args.size();
        std::erase(args, std::string(flag));
        return args.size() != before;
    };
    const bool on = take("--solvable-only");
    const bool off = take("--any-deal");
    if (on && off) throw ToolUsageError("--solvable-only and --any-deal exclude each other");
    if (on || off) return on;
    // Neither: deal as the game does.
    return LevelGenerator::ReadDealSolvableOnly(AssetPath("levels.json"));
}

std::int32_t GenerateCommand::ColorCount(const ToolArgs& args) {
    return static_cast<std::int32_t>(args.Integer("--colors", 1, MaxColorCount));
}

int GenerateCommand::RunDaily(const std::vector<std::string>& argv, ToolIo& io) {
    const ToolArgs args(argv, {"--daily", "--format"});
    const std::string text = args.Text("--daily").value_or("");
    const std::optional<std::int32_t> day = Orin::Core::CivilDate::Parse(text);
    if (!day) throw ToolUsageError("--daily needs a date as YYYY-MM-DD, not '" + text + "'");
    const std::string format = args.Text("--format").value_or("json");
    if (format != "json" && format != "text") {
        throw ToolUsageError("--format must be text or json, not '" + format + "'");
    }
    // The game's own path: the day's deal, dealt with the options the game's generator uses.
    const LevelDeal deal = DailyPuzzle::DealOf(*day, DailyPuzzle::Settings::ReadFromAssets());
    LevelGenerator generator;
    generator.fairDeal.solvableOnly =
        LevelGenerator::ReadDealSolvableOnly(AssetPath("levels.json"));
    LevelEntry level;
    level.levelId = deal.levelId;
    const FairDealReport report =
        FairDeal::Deal(level, deal.colorCount, generator.OptionsFor(deal), *deal.seed);
    if (format == "json") {
        auto json = LevelJson::Write(level, deal.colorCount, report.attempts);
        json["date"] = Orin::Core::CivilDate::Format(*day);
        json["redeals"] = report.redeals;
        if (report.shortest) json["best"] = *report.shortest;
        io.out << json.dump() << '\n';
    } else {
        io.out << Orin::Core::CivilDate::Format(*day) << '\n'
               << LevelText::Draw(level, deal.colorCount, report.attempts) << report.redeals
               << " re-deals\n\n";
    }
    return 0;
}

int GenerateCommand::Run(std::span<const std::string> argvIn, ToolIo& io) {
    std::vector<std::string> argv(argvIn.begin(), argvIn.end());
    if (std::find_if(argv.begin(), argv.end(), [](const std::string& a) {
            return a == "--daily" || a.starts_with("--daily=");
        }) != argv.end())
        return RunDaily(argv, io);
    FairDealOptions fair;
    fair.solvableOnly = TakeSolvableOnly(argv);
    const ToolArgs args(argv, {"--colors", "--count", "--seed", "--level", "--format"});
    const std::int32_t colorCount = ColorCount(args);
    const auto count = args.Integer("--count", 1, std::numeric_limits<std::int32_t>::max(), 1);
    const auto levelId =
        static_cast<std::int32_t>(args.Integer("--level", std::numeric_limits<std::int32_t>::min(),
                                               std::numeric_limits<std::int32_t>::max(), 0));
    const std::string format = args.Text("--format").value_or("json");
    if (format != "json" && format != "text") {
        throw ToolUsageError("--format must be text or json, not '" + format + "'");
    }
    const std::uint64_t firstSeed = FirstSeed(args);

    for (std::int64_t i = 0; i < count; ++i) {
        LevelEntry level;
        level.levelId = levelId;
        const FairDealReport deal =
            FairDeal::Deal(level, colorCount, fair, firstSeed + static_cast<std::uint64_t>(i));
        if (format == "json") {
            auto json = LevelJson::Write(level, colorCount, deal.attempts);
            if (fair.solvableOnly) json["redeals"] = deal.redeals;
            io.out << json.dump() << '\n';
        } else {
            io.out << LevelText::Draw(level, colorCount, deal.attempts);
            if (fair.solvableOnly) io.out << deal.redeals << " re-deals\n";
            io.out << '\n';
        }
    }
    return 0;
}

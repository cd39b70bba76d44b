/*
 * Two separate runs share these helpers and their JSON output. One cycles through the campaign's
 * colour counts, scores each deal, lets a simulated player try the same tubes, and reports how
 * well the two rankings agree, overall and for each colour count. The other deals every campaign
 * level twice from the same seeds, without and with the difficulty curve's band, reduces each set
 * of scores to three percentiles and draws them as an SVG chart. Deals whose difficulty stays
 * undecided within the solver's budget drop out of both, so a result can rest on fewer deals than
 * were asked for.
 */
#include "tools/DifficultyStats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <map>
#include <numeric>
#include <ostream>
#include <sstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/AssetPath.h"
#include "flow/LevelGenerator.h"
#include "puzzle/Difficulty.h"
#include "puzzle/FairDeal.h"
#include "puzzle/SimulatedPlayer.h"
#include "tools/StatsCommand.h"
#include "tools/ToolArgs.h"

namespace {

// Gives each value its 1-based rank, at the value's own position. For {5, 3, 5} the sorted order
// is 1 and then the two fives, so 3 gets rank 1 and both fives share (2 + 3) / 2, which makes
// {2.5, 1, 2.5}. The values must not be NaN, which would break the ordering std::sort relies on.
std::vector<double> Ranks(const std::vector<double>& values) {
    // Positions are sorted instead of values, so that each rank can be written back where its
    // value came from.
    std::vector<std::size_t> order(values.size());
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(),
              [&](std::size_t a, std::size_t b) { return values[a] < values[b]; });
    std::vector<double> ranks(values.size());
    for (std::size_t i = 0; i < order.size();) {
        // i and j bound a run of equal values in sorted order; a value without ties has j equal to
        // i.
        std::size_t j = i;
        while (j + 1 < order.size() && values[order[j + 1]] == values[order[i]]) ++j;
        // i and j count from 0 and ranks from 1, hence the added 1.
        const double mean = (static_cast<double>(i) + static_cast<double>(j)) / 2.0 + 1.0;
        for (std::size_t k = i; k <= j; ++k) ranks[order[k]] = mean;
        i = j + 1;
    }
    return ranks;
}

// One scored deal with both measurements, the solver-based score and the player's win rate. The
// colour count is kept for grouping.
struct Sample {
    std::int32_t level = 0;
    std::int32_t colors = 0;
    double score = 0;
    double winRate = 0;
};

// Deal i belongs to level i modulo the number of levels, so with three levels the deals go to 0,
// 1, 2, 0, 1 and so on. colorCounts must not be empty because of that remainder. Every seed
// depends on just the base seed and i, so a skipped deal doesn't shift the ones after it.
std::vector<Sample> Measure(const std::vector<std::int32_t>& colorCounts, std::int64_t count,
                            std::uint64_t seed) {
    FairDealOptions fair;
    // Set here without asking levels.json: no player can win an unsolvable deal, however it
    // scores.
    fair.solvableOnly = true;
    std::vector<Sample> samples;
    for (std::int64_t i = 0; i < count; ++i) {
        const auto level =
            static_cast<std::int32_t>(i % static_cast<std::int64_t>(colorCounts.size()));
        LevelEntry entry;
        const std::int32_t colors = colorCounts[static_cast<std::size_t>(level)];
        FairDeal::Deal(entry, colors, fair, seed + static_cast<std::uint64_t>(i));
        const std::vector<SolverTube> tubes = Solver::TubesOf(entry);
        // Scoring uses the same state budget as the deal itself.
        const auto score = Difficulty::Score(Difficulty::Measure(tubes, fair.stateBudget));
        if (!score) continue;  // undecided within the budget: no score to check
        samples.push_back({level, colors, *score,
                           SimulatedPlayer::WinRate(tubes, seed ^ static_cast<std::uint64_t>(i))});
    }
    return samples;
}

// Splits the samples into two parallel lists; entry i of both must come from the same deal for the
// correlation to mean anything.
double SpearmanOf(const std::vector<Sample>& samples) {
    std::vector<double> scores, wins;
    for (const Sample& s : samples) {
        scores.push_back(s.score);
        wins.push_back(s.winRate);
    }
    return DifficultyStats::Spearman(scores, wins);
}

// Scores of the deals the campaign gives one level, with the curve's draws or without.
std::vector<double> LevelScores(const LevelGenerator& generator, std::int32_t level,
                                std::int64_t count, bool curve, std::uint64_t firstSeed) {
    FairDealOptions options = generator.OptionsFor(generator.FreshDeal(level));
    // Dropping just the band leaves all other options equal, so a difference between the two
    // series comes from the curve.
    if (!curve) options.band.reset();
    std::vector<double> scores;
    for (std::int64_t i = 0; i < count; ++i) {
        LevelEntry entry;
        const FairDealReport report = FairDeal::Deal(entry, generator.GetColorCount(level), options,
                                                     firstSeed + static_cast<std::uint64_t>(i));
        // A deal that already carries a score is not solved a second time. Otherwise it is
        // measured here under the same budget, and one that stays undecided is left out.
        const auto score = report.score ? report.score
                                        : Difficulty::Score(Difficulty::Measure(
                                              Solver::TubesOf(entry), options.stateBudget));
        if (score) scores.push_back(*score);
    }
    return scores;
}

// The 10th, 50th and 90th percentiles of one level's scores.
struct Band {
    double p10 = 0, p50 = 0, p90 = 0;
};

Band BandOf(const std::vector<double>& scores) {
    return {StatsCommand::Percentile(scores, 0.1), StatsCommand::Percentile(scores, 0.5),
            StatsCommand::Percentile(scores, 0.9)};
}

// Formats a coordinate with one decimal, so 43.27 becomes "43.3", whatever precision the stream
// has set.
std::string Fixed(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", value);
    return text;
}

// One series: the 10-90 % band as a filled polygon, the median as a line.
void DrawSeries(std::ostream& svg, const std::vector<Band>& bands, const std::string& colour,
                const std::function<double(std::size_t)>& x,
                const std::function<double(double)>& y) {
    // The outline runs left to right along the 90th percentiles and then back along the 10th, so
    // the closed polygon encloses the band. With three levels the points visit 0, 1, 2, 2, 1, 0.
    svg << "<polygon fill=\"" << colour << "\" fill-opacity=\"0.22\" stroke=\"none\" points=\"";
    for (std::size_t i = 0; i < bands.size(); ++i)
        svg << Fixed(x(i)) << ',' << Fixed(y(bands[i].p90)) << ' ';
    // The index is tested before it is decremented, so the body sees size - 1 down to 0, and the
    // unsigned counter ends the loop correctly even for an empty series.
    for (std::size_t i = bands.size(); i-- > 0;)
        svg << Fixed(x(i)) << ',' << Fixed(y(bands[i].p10)) << ' ';
    svg << "\"/>\n<polyline fill=\"none\" stroke=\"" << colour
        << "\" stroke-width=\"2.5\" points=\"";
    for (std::size_t i = 0; i < bands.size(); ++i)
        svg << Fixed(x(i)) << ',' << Fixed(y(bands[i].p50)) << ' ';
    svg << "\"/>\n";
}

// Draws the whole chart, back to front: grid and labels, the two series, the target band, the
// legend. Both series need one entry per level, since the level count is taken from the first.
void WritePlot(std::ostream& svg, const std::vector<Band>& off, const std::vector<Band>& on,
               const std::vector<DifficultyBand>& target, std::int64_t perLevel) {
    constexpr double Width = 960, Height = 540, Left = 70, Right = 24, Top = 56, Bottom = 64;
    // Starting at 10 keeps the scale above zero when all scores are 0; the y mapping divides by
    // it.
    double top = 10;
    for (const auto* series : {&off, &on})
        for (const Band& band : *series) top = std::max(top, band.p90);
    for (const DifficultyBand& band : target) top = std::max(top, band.high);
    // Rounds up to a multiple of 10, so 43.2 gives 50 and the last grid line falls exactly on the
    // upper edge of the plot.
    top = std::ceil(top / 10) * 10;
    const std::size_t levels = off.size();
    // Spreads the levels evenly between the margins: 21 levels stand 866 / 20 = 43.3 apart. A
    // single level goes in the middle, which also avoids dividing by zero.
    const auto x = [&](std::size_t level) {
        return Left + (Width - Left - Right) *
                          (levels > 1 ? static_cast<double>(level) / static_cast<double>(levels - 1)
                                      : 0.5);
    };
    // SVG's y grows downwards, so the score is flipped: 0 lies at 476 and the top score at 56.
    // With a top of 50, a score of 25 lands at 266.
    const auto y = [&](double score) { return Top + (Height - Top - Bottom) * (1 - score / top); };
    svg << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << Width << "\" height=\"" << Height
        << "\" viewBox=\"0 0 " << Width << ' ' << Height
        << "\" font-family=\"DejaVu Sans, sans-serif\" font-size=\"13\">\n"
        << "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n"
        << "<text x=\"" << Left
        << "\" y=\"24\" font-size=\"16\">Difficulty score by campaign level (" << perLevel
        << " deals a level; line: median, shade: 10-90 %)</text>\n";
    // A line for every 10 points. Text is placed by its baseline, so the label sits 4 lower to
    // look centred on its line.
    for (double score = 0; score <= top; score += 10) {
        svg << "<line x1=\"" << Left << "\" x2=\"" << Width - Right << "\" y1=\"" << Fixed(y(score))
            << "\" y2=\"" << Fixed(y(score)) << "\" stroke=\"#ddd\"/>\n<text x=\"" << Left - 8
            << "\" y=\"" << Fixed(y(score) + 4) << "\" text-anchor=\"end\">" << score
            << "</text>\n";
    }
    // Labels every second level, which keeps the numbers from crowding.
    for (std::size_t level = 0; level < levels; level += 2)
        svg << "<text x=\"" << Fixed(x(level)) << "\" y=\"" << Height - Bottom + 18
            << "\" text-anchor=\"middle\">" << level << "</text>\n";
    // After the -90 degree rotation, x runs up the page, so the score label's x is negative: -266
    // puts it at height 266, halfway up the plot.
    svg << "<text x=\"" << (Left + Width - Right) / 2 << "\" y=\"" << Height - 18
        << "\" text-anchor=\"middle\">level</text>\n"
        << "<text transform=\"rotate(-90)\" x=\"" << -(Top + Height - Bottom) / 2
        << "\" y=\"18\" text-anchor=\"middle\">score</text>\n";
    // Later shapes cover earlier ones in SVG, so the series with the curve lies over the one
    // without.
    DrawSeries(svg, off, "#888888", x, y);
    DrawSeries(svg, on, "#1f6fd1", x, y);
    if (!target.empty()) {
        // One dashed line for the band's lower limit, then one for its upper limit.
        for (const bool high : {false, true}) {
            svg << "<polyline fill=\"none\" stroke=\"#d14b1f\" stroke-dasharray=\"5 4\" points=\"";
            for (std::size_t i = 0; i < target.size(); ++i)
                svg << Fixed(x(i)) << ',' << Fixed(y(high ? target[i].high : target[i].low)) << ' ';
            svg << "\"/>\n";
        }
    }
    const double legendY = 44;
    const struct {
        const char* colour;
        const char* label;
    } legend[] = {
        {"#888888", "curve off"}, {"#1f6fd1", "curve on"}, {"#d14b1f", "the curve's band"}};
    // Entries advance by a fixed 150, so the colour boxes start at 70, 220 and 370; a much longer
    // label would run into the next box.
    double legendX = Left;
    for (const auto& item : legend) {
        svg << "<rect x=\"" << legendX << "\" y=\"" << legendY - 9
            << "\" width=\"18\" height=\"10\" fill=\"" << item.colour << "\"/>\n<text x=\""
            << legendX + 24 << "\" y=\"" << legendY << "\">" << item.label << "</text>\n";
        legendX += 150;
    }
    svg << "</svg>\n";
}

// Here the count is per level, and each level is dealt that many times for either series. The JSON
// report is printed after the picture has been written, so a failed write throws without printing
// it.
int RunPlot(const std::filesystem::path& file, std::int64_t perLevel, std::uint64_t seed,
            ToolIo& io) {
    LevelGenerator generator;
    generator.colorCountByLevels = LevelGenerator::ReadColorCounts(AssetPath("levels.json"));
    generator.fairDeal.solvableOnly =
        LevelGenerator::ReadDealSolvableOnly(AssetPath("levels.json"));
    generator.difficultyCurve = LevelGenerator::ReadDifficultyCurve(AssetPath("levels.json"));
    // The picture shows what the curve would do even while the file has it off.
    generator.difficultyCurve.enabled = true;
    const auto levels = static_cast<std::int32_t>(generator.colorCountByLevels.size());
    std::vector<Band> off, on;
    std::vector<DifficultyBand> target;
    nlohmann::ordered_json report = nlohmann::ordered_json::array();
    // Each level gets its own block of seeds: from seed 1 with 60 deals a level, level 0 uses 1 to
    // 60 and level 1 uses 61 to 120.
    for (std::int32_t level = 0; level < levels; ++level) {
        // The same deals' seeds with the curve off and on: on, the first draw is the off deal.
        const std::uint64_t firstSeed =
            seed + static_cast<std::uint64_t>(level) * static_cast<std::uint64_t>(perLevel);
        off.push_back(BandOf(LevelScores(generator, level, perLevel, false, firstSeed)));
        on.push_back(BandOf(LevelScores(generator, level, perLevel, true, firstSeed)));
        if (const auto band = generator.FreshDeal(level).band) target.push_back(*band);
        // Pairs that begin with a string become object members, while the three bare percentiles
        // become an array in the order p10, p50, p90.
        report.push_back({{"level", level},
                          {"colors", generator.GetColorCount(level)},
                          {"off", {off.back().p10, off.back().p50, off.back().p90}},
                          {"on", {on.back().p10, on.back().p50, on.back().p90}}});
    }
    // The picture is finished in memory before the file is opened, so an error while dealing or
    // drawing leaves an existing file untouched.
    std::ostringstream svg;
    WritePlot(svg, off, on, target, perLevel);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << svg.str();
    // Flushing brings out write errors before the check below; left to the destructor they would
    // go unnoticed. A failed open shows in the same check.
    out.flush();
    if (!out) throw std::runtime_error(file.string() + ": cannot be written");
    io.out << report.dump() << '\n';
    return 0;
}

}  // namespace

bool DifficultyStats::Wanted(std::span<const std::string> args) {
    return std::any_of(args.begin(), args.end(), [](const std::string& arg) {
        return arg == "--difficulty" || arg == "--plot";
    });
}

// Takes the ordinary correlation of the two rank lists. For {1, 2, 3} and {10, 30, 20} the ranks
// are 1, 2, 3 and 1, 3, 2, giving 1 / sqrt(2 * 2) = 0.5. Lists of unequal length, or with fewer
// than two values, also give 0.
double DifficultyStats::Spearman(const std::vector<double>& a, const std::vector<double>& b) {
    if (a.size() != b.size() || a.size() < 2) return 0.0;
    const std::vector<double> ra = Ranks(a), rb = Ranks(b);
    const double n = static_cast<double>(a.size());
    // Tied values share the sum of the ranks they cover, so the mean rank is (n + 1) / 2 with or
    // without ties.
    const double mean = (n + 1.0) / 2.0;
    double cov = 0, va = 0, vb = 0;
    for (std::size_t i = 0; i < ra.size(); ++i) {
        cov += (ra[i] - mean) * (rb[i] - mean);
        va += (ra[i] - mean) * (ra[i] - mean);
        vb += (rb[i] - mean) * (rb[i] - mean);
    }
    // The exact comparison works because ranks are multiples of one half: on a constant side every
    // rank equals the mean and the sum is precisely zero.
    if (va == 0 || vb == 0) return 0.0;
    return cov / std::sqrt(va * vb);
}

int DifficultyStats::Run(std::span<const std::string> argvIn, ToolIo& io) {
    std::vector<std::string> argv(argvIn.begin(), argvIn.end());
    // The bare switch is removed first, as the parser below is given just the flags that carry a
    // value.
    const bool difficulty = std::erase(argv, std::string("--difficulty")) > 0;
    const ToolArgs args(argv, {"--count", "--seed", "--plot"});
    // A fixed default seed makes runs without --seed repeat the same deals.
    const std::uint64_t seed = args.Unsigned("--seed").value_or(1);
    if (const auto plot = args.Text("--plot")) {
        if (difficulty) throw ToolUsageError("--difficulty and --plot are separate runs");
        return RunPlot(*plot, args.Integer("--count", 1, 100'000, 60), seed, io);
    }
    // In this run --count is the total over all levels, not a number for each level as in the
    // plot.
    const auto count = args.Integer("--count", 1, 1'000'000, 1000);
    const std::vector<std::int32_t> colorCounts =
        LevelGenerator::ReadColorCounts(AssetPath("levels.json"));

    const std::vector<Sample> samples = Measure(colorCounts, count, seed);
    // The map is ordered, so the groups are reported by ascending colour count.
    std::map<std::int32_t, std::vector<Sample>> byColors;
    for (const Sample& s : samples) byColors[s.colors].push_back(s);

    nlohmann::ordered_json report;
    report["deals"] = count;
    report["scored"] = samples.size();
    report["spearman"] = SpearmanOf(samples);
    nlohmann::ordered_json groups = nlohmann::ordered_json::array();
    // A group exists because a sample was put in it, so the mean below never divides by zero.
    // Correlating within one colour count shows whether the score tells deals apart beyond the
    // number of colours.
    for (const auto& [colors, group] : byColors) {
        std::vector<double> scores, wins;
        for (const Sample& s : group) {
            scores.push_back(s.score);
            wins.push_back(s.winRate);
        }
        groups.push_back({{"colors", colors},
                          {"deals", group.size()},
                          {"spearman", Spearman(scores, wins)},
                          {"scoreMedian", StatsCommand::Percentile(scores, 0.5)},
                          {"winRateMean", std::accumulate(wins.begin(), wins.end(), 0.0) /
                                              static_cast<double>(wins.size())}});
    }
    report["byColorCount"] = groups;
    // Works on the report's own copy of the groups and appends the outer percentiles after the
    // existing keys. Each colour count read back is already a key of the map, so the lookup adds
    // no empty group.
    for (auto& group : report["byColorCount"]) {
        std::vector<double> scores;
        for (const Sample& s : byColors[group["colors"].get<std::int32_t>()])
            scores.push_back(s.score);
        group["p10"] = StatsCommand::Percentile(scores, 0.1);
        group["p90"] = StatsCommand::Percentile(scores, 0.9);
    }
    io.out << report.dump() << '\n';
    return 0;
}

// The play screen's layout at every tube count from 2 to 15 on the window sizes players bring:
// nothing leaves the window, and no tube (at rest, lifted, or in flight as a giver), banner, HUD
// item or control lies over another where it must not; the daily calendar keeps its pieces apart.
// The rectangles come from the layout tool's report, which measures the game's own scene.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/LayoutReport.h"
#include "tools/LayoutCommand.h"
#include "tools/ToolCommand.h"

namespace {

using Json = nlohmann::ordered_json;

struct Rect {
    float x = 0, y = 0, w = 0, h = 0;
    static Rect From(const Json& r) {
        return {r[0].get<float>(), r[1].get<float>(), r[2].get<float>(), r[3].get<float>()};
    }
};

// Touching edges and rounding to a tenth of a pixel are not overlaps.
constexpr float Slack = 0.5f;

bool Overlap(const Rect& a, const Rect& b) {
    return a.x + a.w > b.x + Slack && b.x + b.w > a.x + Slack && a.y + a.h > b.y + Slack &&
           b.y + b.h > a.y + Slack;
}

bool Inside(const Rect& r, float width, float height) {
    return r.x >= -Slack && r.y >= -Slack && r.x + r.w <= width + Slack &&
           r.y + r.h <= height + Slack;
}

bool Within(const Rect& inner, const Rect& outer) {
    return inner.x >= outer.x - Slack && inner.y >= outer.y - Slack &&
           inner.x + inner.w <= outer.x + outer.w + Slack &&
           inner.y + inner.h <= outer.y + outer.h + Slack;
}

using Named = std::vector<std::pair<std::string, Rect>>;

Named List(const Json& rects, const Json& names, const std::string& kind) {
    Named out;
    for (std::size_t i = 0; i < rects.size(); ++i)
        out.emplace_back(kind + " " + names[i].get<std::string>(), Rect::From(rects[i]));
    return out;
}

// Every fault of one report, one line each.
std::vector<std::string> Faults(const Json& report) {
    std::vector<std::string> faults;
    const auto fault = [&faults](const std::string& a, const std::string& b) {
        faults.push_back(a + " over " + b);
    };
    const float width = report["window"][0].get<float>();
    const float height = report["window"][1].get<float>();
    const Named hud = List(report["hud"], report["hudNames"], "hud");
    const Named controls = List(report["controls"], report["controlNames"], "control");
    Named ui = hud;
    ui.insert(ui.end(), controls.begin(), controls.end());
    Named banners;
    for (const auto& [name, rect] : report["banners"].items())
        banners.emplace_back("banner " + name, Rect::From(rect));
    Named rest, lifted, givers;
    for (std::size_t i = 0; i < report["tubes"].size(); ++i) {
        const Json& tube = report["tubes"][i];
        const std::string n = std::to_string(i);
        rest.emplace_back("tube " + n, Rect::From(tube["rest"]));
        lifted.emplace_back("lifted tube " + n, Rect::From(tube["lifted"]));
        givers.emplace_back("giver " + n, Rect::From(tube["giver"]));
    }

    for (const Named* group : {&ui, &banners, &rest, &lifted, &givers})
        for (const auto& [name, rect] : *group)
            if (!Inside(rect, width, height)) faults.push_back(name + " outside the window");
    // The HUD and the controls keep apart from each other.
    for (std::size_t i = 0; i < ui.size(); ++i)
        for (std::size_t j = i + 1; j < ui.size(); ++j)
            if (Overlap(ui[i].second, ui[j].second)) fault(ui[i].first, ui[j].first);
    // Nothing of the play lies under the HUD, the controls or a banner.
    for (const Named* group : {&rest, &lifted, &givers})
        for (const auto& [name, rect] : *group) {
            for (const auto& [other, under] : ui)
                if (Overlap(rect, under)) fault(name, other);
            for (const auto& [other, under] : banners)
                if (Overlap(rect, under)) fault(name, other);
        }
    // Banners cover no control and no other text.
    for (std::size_t i = 0; i < banners.size(); ++i) {
        for (const auto& [other, under] : ui)
            if (Overlap(banners[i].second, under)) fault(banners[i].first, other);
        for (std::size_t j = i + 1; j < banners.size(); ++j)
            if (Overlap(banners[i].second, banners[j].second))
                fault(banners[i].first, banners[j].first);
    }
    // Tubes at rest stand apart; a lifted one rises clear of every other tube.
    for (std::size_t i = 0; i < rest.size(); ++i)
        for (std::size_t j = 0; j < rest.size(); ++j) {
            if (i == j) continue;
            if (j > i && Overlap(rest[i].second, rest[j].second))
                fault(rest[i].first, rest[j].first);
            if (Overlap(lifted[i].second, rest[j].second)) fault(lifted[i].first, rest[j].first);
        }
    // The win card keeps its tips, and stays in the window.
    const Json& win = report["win"];
    const Rect card = Rect::From(win["card"]);
    if (!Inside(card, width, height)) faults.push_back("the win card outside the window");
    if (!win.contains("tips") || !Within(Rect::From(win["tips"]), card))
        faults.push_back("the tips outside the win card");
    // The daily calendar: in the window, everything on its card, nothing over anything else.
    const Json& daily = report["daily"];
    const Rect calendar = Rect::From(daily["card"]);
    if (!Inside(calendar, width, height)) faults.push_back("the calendar outside the window");
    Named pieces = List(daily["parts"], daily["partNames"], "calendar");
    for (std::size_t i = 0; i < daily["weekdays"].size(); ++i)
        pieces.emplace_back("calendar weekday " + std::to_string(i),
                            Rect::From(daily["weekdays"][i]));
    for (std::size_t i = 0; i < daily["cells"].size(); ++i)
        pieces.emplace_back("calendar cell " + std::to_string(i), Rect::From(daily["cells"][i]));
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        if (!Within(pieces[i].second, calendar))
            faults.push_back(pieces[i].first + " off its card");
        for (std::size_t j = i + 1; j < pieces.size(); ++j)
            if (Overlap(pieces[i].second, pieces[j].second))
                fault(pieces[i].first, pieces[j].first);
    }
    return faults;
}

const std::vector<std::pair<int, int>>& Sizes() {
    static const std::vector<std::pair<int, int>> sizes = {
        {360, 640}, {390, 844}, {412, 915}, {540, 960}, {768, 1024}, {1080, 1920}, {1280, 720}};
    return sizes;
}

std::string Describe(std::pair<int, int> size, int tubes) {
    return std::to_string(size.first) + "x" + std::to_string(size.second) + ", " +
           std::to_string(tubes) + " tubes";
}

class LayoutTable : public ::testing::TestWithParam<std::pair<int, int>> {};

TEST_P(LayoutTable, NothingCoversThePlayAtAnyTubeCount) {
    const auto [width, height] = GetParam();
    for (int tubes = LayoutReport::MinTubes; tubes <= LayoutReport::MaxTubes; ++tubes) {
        LayoutReport::Options options;
        options.tubes = tubes;
        options.width = width;
        options.height = height;
        const Json report = LayoutReport::Measure(options);
        ASSERT_EQ(report["tubes"].size(), static_cast<std::size_t>(tubes));
        for (const std::string& fault : Faults(report))
            ADD_FAILURE() << Describe(GetParam(), tubes) << ": " << fault;
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, LayoutTable, ::testing::ValuesIn(Sizes()), [](const auto& param) {
    return std::to_string(param.param.first) + "x" + std::to_string(param.param.second);
});

// The first two levels show the tutorial line in room of its own.
TEST(LayoutTutorial, TheTutorialLineCoversNoTubeOnTheFirstLevels) {
    for (const int level : {0, 1}) {
        for (const int tubes : {4, 8, 14}) {
            LayoutReport::Options options;
            options.tubes = tubes;
            options.width = 390;
            options.height = 844;
            options.level = level;
            const Json report = LayoutReport::Measure(options);
            ASSERT_TRUE(report["banners"].contains("tutorial")) << "level " << level;
            for (const std::string& fault : Faults(report))
                ADD_FAILURE() << "level " << level << ", " << tubes << " tubes: " << fault;
        }
    }
}

// The checker itself finds a planted overlap, so a table that passes means something.
TEST(LayoutChecker, FindsALiftedTubeUnderTheHud) {
    LayoutReport::Options options;
    options.tubes = 4;
    Json report = LayoutReport::Measure(options);
    ASSERT_TRUE(Faults(report).empty());
    report["tubes"][0]["lifted"] = report["hud"][0];
    const auto faults = Faults(report);
    ASSERT_FALSE(faults.empty());
    EXPECT_NE(faults.front().find("lifted tube 0 over hud title"), std::string::npos)
        << faults.front();
    // And one on the calendar: a cell moved under the play button.
    report = LayoutReport::Measure(options);
    report["daily"]["cells"][40] = report["daily"]["parts"][3];
    const auto calendar = Faults(report);
    ASSERT_EQ(calendar.size(), 1u);
    EXPECT_EQ(calendar.front(), "calendar play over calendar cell 40");
}

TEST(LayoutCommandLine, PrintsOneJsonObjectAndRefusesBadArguments) {
    struct Case {
        std::vector<std::string> args;
        int status;
    };
    const std::vector<Case> cases = {
        {{"--tubes", "5", "--size", "390x844"}, 0},
        {{"--tubes", "5", "--size", "390x844", "--rows-of-level", "0"}, 0},
        {{"--tubes", "1", "--size", "390x844"}, ToolDispatcher::UsageStatus},
        {{"--tubes", "16", "--size", "390x844"}, ToolDispatcher::UsageStatus},
        {{"--tubes", "5", "--size", "390"}, ToolDispatcher::UsageStatus},
        {{"--tubes", "5", "--size", "390x-844"}, ToolDispatcher::UsageStatus},
        {{"--tubes", "5"}, ToolDispatcher::UsageStatus},
        {{"--tubes", "5", "--size", "390x844", "--rows-of-level", "-1"},
         ToolDispatcher::UsageStatus},
    };
    const ToolCommand commands[] = {{"layout", LayoutCommand::Usage, "", LayoutCommand::Run}};
    for (const Case& c : cases) {
        std::istringstream in;
        std::ostringstream out, err;
        ToolIo io{in, out, err};
        std::vector<std::string> args{"layout"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        EXPECT_EQ(ToolDispatcher::Run(commands, args, io), c.status) << err.str();
        if (c.status != 0) {
            EXPECT_NE(err.str().find("watersort-tool layout: "), std::string::npos) << err.str();
            continue;
        }
        const Json report = Json::parse(out.str());
        EXPECT_EQ(report["window"], Json::array({390, 844}));
        EXPECT_EQ(report["tubes"].size(), 5u);
        EXPECT_EQ(out.str().find('\n'), out.str().size() - 1) << "one line";
    }
}

}  // namespace

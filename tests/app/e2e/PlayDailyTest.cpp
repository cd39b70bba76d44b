// The daily puzzle's calendar in the window: the menu's DAILY PUZZLE entry opens it and the days
// are drawn as the record has them (solved green, missed grey, today gold). Writes the calendar's
// picture; WS_SCREENSHOT_DIR=docs keeps a copy for the README.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "app/screens/DailyScreen.h"
#include "app/screens/MenuScreen.h"
#include "engine/UIElement.h"
#include "engine/UIRect.h"
#include "flow/DailyPuzzle.h"
#include "framework/CivilDate.h"
#include "support/ScreenFixture.h"

namespace testsupport {
namespace {

class PlayDailyTest : public PlayScreenFixture {
protected:
    // The pixel just inside a cell's left edge, clear of its day number.
    SDL_Color CellPixel(std::size_t cell) {
        const UIRect r = UIRect::Of(*Calendar().Cell(cell)->Get<UIElement>());
        return rig->Pixel(static_cast<int>(r.Left() + 8),
                          static_cast<int>((r.Top() + r.Bottom()) / 2));
    }
    DailyScreen& Calendar() { return *rig->GetEngine().LiveComponents<DailyScreen>().front(); }
    MenuScreen& Menu() { return *rig->GetEngine().LiveComponents<MenuScreen>().front(); }
};

TEST_F(PlayDailyTest, TheMenuOpensTheCalendarWithTheDaysDrawnAsTheRecordHasThem) {
    // Wednesday the 17th of March 2027: the 15th missed, the 16th solved, today open.
    const std::int32_t today = Orin::Core::CivilDate::Parse("2027-03-17").value();
    playerData->Data().SolveDaily(today - 3);
    playerData->Data().SolveDaily(today - 1);
    Open(nullptr);
    screen->Game().daily->today = [today] { return today; };
    WaitForTheFadeIn();
    ClickControl(*screen->MenuButton());
    ASSERT_TRUE(Menu().Shown());
    ClickControl(*Menu().EntryButton(MenuScreen::Entry::Daily));
    ASSERT_TRUE(Calendar().Shown());
    rig->RunFrames(2);

    const SDL_Color solved = CellPixel(15), missed = CellPixel(14), now = CellPixel(16);
    EXPECT_GT(solved.g, solved.r + 40) << "a solved day is green";
    EXPECT_GT(solved.g, solved.b + 40);
    EXPECT_LT(std::abs(missed.r - missed.b), 30) << "a missed day is grey";
    EXPECT_GT(now.r, now.b + 80) << "today is gold";
    EXPECT_GT(now.g, now.b + 40);

    const std::filesystem::path shot = folder / "daily-calendar.png";
    Run(1, shot);
    ASSERT_TRUE(std::filesystem::exists(shot));
    if (const char* dir = std::getenv("WS_SCREENSHOT_DIR"))
        std::filesystem::copy_file(shot, std::filesystem::path(dir) / "daily-calendar.png",
                                   std::filesystem::copy_options::overwrite_existing);
}

}  // namespace
}  // namespace testsupport

/*
 * Draws the daily puzzle's calendar for the current month and offers one button that starts
 * today's puzzle or leads back from it. Building creates the widgets once and leaves the panel
 * hidden; what they show is filled in later from the puzzle flow's day and the player's saved
 * record. Opening fills the calendar before showing it, and while it is up it is filled and
 * centred again on each late update. The refresh also decides whether the play button may be
 * pressed, and a press relies on that decision. Days are handled as running day numbers and become
 * dates only for display.
 */
#include "app/screens/DailyScreen.h"

#include <stdexcept>

#include "app/screens/CentredPanel.h"
#include "app/screens/ScreenWidgets.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/TextCatalog.h"
#include "engine/UIButton.h"
#include "engine/UIImage.h"
#include "engine/UIText.h"
#include "flow/DailyPuzzle.h"
#include "framework/CivilDate.h"
#include "persistence/PlayerDataObject.h"

using namespace screens;
using Orin::Core::CivilDate;

namespace {

constexpr int O = DailyScreen::Order;
constexpr Vector2 CardSize{920, 1500};
constexpr float CellStep = 122;
constexpr Vector2 CellSize{110, 110};
constexpr float HeaderY = -360;
// Seven rows of cells are not expected to fit: a sixth row sits at -270 + 5 * 122 = 340 and ends
// at 395, just above the play button's top edge at 480 - 65 = 415. A larger CellStep soon makes
// them overlap.
constexpr float FirstRowY = -270;
constexpr Color CellPlain{0.93f, 0.95f, 1, 1};
constexpr Color SolvedTop{0.42f, 0.84f, 0.5f, 1};
constexpr Color SolvedBottom{0.24f, 0.66f, 0.36f, 1};
constexpr Color MissedFill{0.78f, 0.78f, 0.82f, 1};
constexpr Color FutureFill{0.97f, 0.97f, 1, 0.6f};
constexpr Color FutureInk{0.16f, 0.18f, 0.28f, 0.4f};
constexpr Color Off{0.8f, 0.82f, 0.86f, 0.95f};

// Month 3 reads "daily.month3", without a leading zero. The bare "daily.month" is another text,
// the heading that joins month and year.
std::string MonthName(const TextCatalog& texts, std::int32_t month) {
    return texts.Get("daily.month" + std::to_string(month));
}

}  // namespace

// The component goes on the canvas rather than the panel, so hiding the panel does not switch the
// component's own object off. The puzzle and the record are kept as pointers and read at each
// refresh, so both must outlive the screen.
DailyScreen& DailyScreen::Build(Scene& scene, const TextCatalog& texts, DailyPuzzle& daily,
                                PlayerDataObject& record) {
    GameObject& canvas = ScaledCanvas(scene, "DailyCanvas");
    auto& screen = canvas.Add<DailyScreen>();
    screen.daily = &daily;
    screen.record = &record;
    screen.texts = texts;
    screen.canvas = &canvas;
    for (int month = 1; month <= 12; ++month) MonthName(texts, month);  // all there, or fail now

    GameObject& panel = Backdrop(canvas, "DailyPanel", Dim, O);
    screen.panel = &panel;
    GameObject& card =
        Shape(panel, "Card", {0, 0}, CardSize, O + 1, {1, 1, 1, 1}, {0.9f, 0.93f, 1, 1}, 48);
    screen.card = &card;
    screen.title = &Display(Text(card, "Title", texts.Get("daily.title"), 72, Ink, {0, -650},
                                 {820, 110}, O + 2))
                        .gameObject();
    screen.monthLabel =
        &Display(Text(card, "Month", "", 54, Ink, {0, -540}, {820, 80}, O + 2)).gameObject();
    screen.streak = &Text(card, "Streak", "", 44, Ink, {0, -455}, {820, 70}, O + 2);
    screen.streakObject = &screen.streak->gameObject();
    for (std::size_t i = 0; i < 7; ++i) {
        // Column 3 is the card's centre: i = 0 gives -366 and i = 6 gives 366. The day cells use
        // the same formula, which keeps them under their weekday.
        const float x = (static_cast<float>(i) - 3) * CellStep;
        screen.weekdays[i] = &Text(card, "Weekday" + std::to_string(i),
                                   texts.Get("daily.weekday" + std::to_string(i + 1)), 36, Ink,
                                   {x, HeaderY}, {CellSize.x, 60}, O + 2)
                                  .gameObject();
    }
    // The result is dropped: like the month names, the lookup is made now because Refresh needs
    // this text only once a day is solved.
    texts.Get("daily.solvedMark");
    for (std::size_t i = 0; i < Cells; ++i) {
        const float x = (static_cast<float>(i % 7) - 3) * CellStep;
        // Integer division picks the row: cell 8 is in column 1, row 1, at x = -244, y = -148.
        const float y = FirstRowY + static_cast<float>(i / 7) * CellStep;
        GameObject& cell = Shape(card, "Cell" + std::to_string(i), {x, y}, CellSize, O + 2,
                                 CellPlain, CellPlain, 22);
        Display(Text(cell, "Day", "", 40, Ink, {0, -18}, {100, 52}, O + 3));
        Text(cell, "Mark", "", 34, White, {0, 30}, {100, 40}, O + 3);
        screen.cells[i] = &cell;
    }
    GameObject& play = Button(card, "PlayButton", {0, 480}, {560, 130}, texts.Get("daily.play"),
                              O + 3, Gold, GoldDeep);
    OnClick(play, [&screen] { screen.Play(); });
    screen.playButton = &play;
    screen.playLabel = play.FindChild("Label")->Get<UIText>();
    GameObject& close =
        Button(card, "Close", {0, 640}, {360, 110}, texts.Get("daily.close"), O + 3);
    OnClick(close, [&screen] { screen.Close(); });
    screen.closeButton = &close;
    panel.Hide();
    return screen;
}

// Works from the given day alone and reads nothing from the screen.
std::string DailyScreen::HudTitle(const TextCatalog& texts, std::int32_t day) {
    const CivilDate date = CivilDate::FromDays(day);
    return texts.Format("daily.hudTitle", {{"month", MonthName(texts, date.month)},
                                           {"day", std::to_string(date.day)}});
}

void DailyScreen::Refresh() {
    const std::int32_t today = daily->today();
    shownToday = today;
    const PlayerData& data = record->Data();
    const CivilDate now = CivilDate::FromDays(today);
    monthLabel->Get<UIText>()->text = texts->Format(
        "daily.month",
        {{"month", MonthName(*texts, now.month)}, {"year", std::to_string(now.year)}});
    const std::int32_t run = data.DailyStreak(today);
    streak->text = run == 0 ? texts->Get("daily.streakNone")
                            : texts->Plural("daily.streak", run, {{"n", std::to_string(run)}});

    const std::int32_t first = CivilDate::ToDays({now.year, now.month, 1});
    const std::int32_t lead = CivilDate::Weekday(first);
    const std::int32_t length = CivilDate::DaysInMonth(now.year, now.month);
    for (std::size_t i = 0; i < Cells; ++i) {
        // Turns a cell index into a day of the month. With lead 3 and 30 days, cell 3 is day 1 and
        // cell 32 is day 30; cells 0 to 2 and those from 33 on fall outside the month and are
        // hidden.
        const std::int32_t n = static_cast<std::int32_t>(i) - lead + 1;
        GameObject& cell = *cells[i];
        UIText& dayText = *cell.FindChild("Day")->Get<UIText>();
        UIText& markText = *cell.FindChild("Mark")->Get<UIText>();
        UIImage& fill = *cell.Get<UIImage>();
        if (n < 1 || n > length) {
            marks[i] = Mark::Empty;
            cellDays[i] = 0;
            cell.SetActive(false);
            continue;
        }
        cell.SetActive(true);
        const std::int32_t day = first + n - 1;
        cellDays[i] = day;
        const bool solved = data.IsDailySolved(day);
        // Today is tested first, so an unsolved today is not marked as missed.
        marks[i] = day == today  ? (solved ? Mark::TodaySolved : Mark::Today)
                   : day > today ? Mark::Future
                   : solved      ? Mark::Solved
                                 : Mark::Missed;
        dayText.text = std::to_string(n);
        markText.text = solved ? texts->Get("daily.solvedMark") : "";
        // Cells are reused at every refresh, so fill and ink start from the plain colours;
        // otherwise a cell would keep the look of its previous state.
        Color top = CellPlain, bottom = CellPlain;
        dayText.color = Ink;
        switch (marks[i]) {
            case Mark::Solved:
            case Mark::TodaySolved:
                top = SolvedTop;
                bottom = SolvedBottom;
                dayText.color = White;
                break;
            case Mark::Missed:
                top = bottom = MissedFill;
                break;
            case Mark::Today:
                top = Gold;
                bottom = GoldDeep;
                break;
            case Mark::Future:
                top = bottom = FutureFill;
                dayText.color = FutureInk;
                break;
            case Mark::Empty:
                break;
        }
        fill.color = top;
        fill.gradientBottom = bottom;
        fill.gradient = !(top == bottom);
    }

    // While a daily is in play the button leads back; else it plays today's, once unsolved.
    const bool inPlay = daily->InPlay();
    const bool solvedToday = data.IsDailySolved(today);
    playLabel->text = inPlay        ? texts->Get("daily.back")
                      : solvedToday ? texts->Get("daily.solved")
                                    : texts->Get("daily.play");
    auto* button = playButton->Get<UIButton>();
    // CanOpen is needed in both cases, going back as well as starting. A solved today blocks the
    // button only when no daily is in play.
    button->interactable = (inPlay || !solvedToday) && daily->CanOpen();
    auto* image = playButton->Get<UIImage>();
    image->color = button->interactable ? Gold : Off;
    image->gradientBottom = button->interactable ? GoldDeep : Off;
}

// Acts on the flag the last Refresh set. The calendar closes only if the puzzle flow reports
// success, so a refused request leaves it open.
void DailyScreen::Play() {
    if (!Shown() || !playButton->Get<UIButton>()->interactable) return;
    const bool done = daily->InPlay() ? daily->BackToCampaign() : daily->Open(daily->today());
    if (done) Close();
}

// Refresh comes before Show so that old contents do not appear; opening twice changes nothing.
void DailyScreen::Open() {
    if (Shown()) return;
    Refresh();
    panel->Show();
    Layout();
}

void DailyScreen::Close() {
    if (Shown()) panel->Hide();
}

bool DailyScreen::Shown() const {
    return panel && panel->activeSelf();
}

void DailyScreen::LateUpdate() {
    if (!Shown()) return;
    // Midnight (UTC) may pass with the calendar open, and a pour may end under it.
    Refresh();
    Layout();
}

// The centre is half the window divided by the canvas scale: a 1080-pixel width at scale 0.5 gives
// x = 1080. Repeating it while shown keeps the panel centred after a resize.
void DailyScreen::Layout() {
    CentreOnCanvas(*panel, *canvas);
}

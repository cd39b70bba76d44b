// The daily puzzle's calendar, opened from the menu: this month (UTC) with the solved days ticked
// and the missed ones greyed, the streak, and PLAY for today's puzzle (or, while a daily is in
// play, the way back to the campaign's level). The future is shown but not playable.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/Component.h"
#include "engine/TextCatalog.h"

class DailyPuzzle;
class GameObject;
class PlayerDataObject;
class Scene;
class UIText;

class DailyScreen : public Component {
public:
    static constexpr int Order = 1'000'260;   // over the menu it comes from, under the shop
    static constexpr std::size_t Cells = 42;  // six weeks of seven days

    enum class Mark { Empty, Solved, Missed, Today, TodaySolved, Future };

    // Built hidden. The texts are looked up at once, so a missing one fails the build.
    static DailyScreen& Build(Scene& scene, const TextCatalog& texts, DailyPuzzle& daily,
                              PlayerDataObject& record);

    void Open();
    void Close();
    bool Shown() const;
    // The calendar as it stands now: the month of today, the marks, the streak, the button.
    void Refresh();
    // What PLAY does: today's puzzle, or back to the campaign while a daily is in play.
    void Play();

    // The text the play screen's title shows for a daily in play ("DAILY JANUARY 3").
    static std::string HudTitle(const TextCatalog& texts, std::int32_t day);

    Mark CellMark(std::size_t cell) const { return marks[cell]; }
    // The day a cell shows; 0 for a cell outside the month.
    std::int32_t CellDay(std::size_t cell) const { return cellDays[cell]; }
    GameObject* Panel() const { return panel; }
    GameObject* Card() const { return card; }
    GameObject* PlayButton() const { return playButton; }
    GameObject* CloseButton() const { return closeButton; }
    const UIText* StreakText() const { return streak; }
    // The pieces of the card a player reads or presses, for the layout check.
    std::array<GameObject*, 5> Parts() const {
        return {title, monthLabel, streakObject, playButton, closeButton};
    }
    GameObject* Cell(std::size_t i) const { return cells[i]; }
    GameObject* WeekdayLabel(std::size_t i) const { return weekdays[i]; }

protected:
    void LateUpdate() override;

private:
    void Layout();

    DailyPuzzle* daily = nullptr;
    PlayerDataObject* record = nullptr;
    // A copy: the catalogue the screens are built from may not outlive the build.
    std::optional<TextCatalog> texts;
    GameObject* canvas = nullptr;
    GameObject* panel = nullptr;
    GameObject* card = nullptr;
    GameObject* title = nullptr;
    GameObject* monthLabel = nullptr;
    GameObject* streakObject = nullptr;
    UIText* streak = nullptr;
    UIText* playLabel = nullptr;
    GameObject* playButton = nullptr;
    GameObject* closeButton = nullptr;
    std::array<GameObject*, 7> weekdays{};
    std::array<GameObject*, Cells> cells{};
    std::array<Mark, Cells> marks{};
    std::array<std::int32_t, Cells> cellDays{};
    std::int32_t shownToday = 0;
};

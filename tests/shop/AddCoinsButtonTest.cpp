// The video button's countdown text: whole minutes, then whole seconds within the minute.
#include <gtest/gtest.h>

#include "shop/AddCoinsButton.h"

namespace {

TEST(AddCoinsButtonTest, TheCountdownShowsWholeMinutesAndTwoDigitSeconds) {
    struct Case {
        double remaining;
        const char* text;
    };
    const Case cases[] = {{59.7, "0:59"},  {0.4, "0:00"}, {9.99, "0:09"}, {60, "1:00"},
                          {125.5, "2:05"}, {-3, "0:00"},  {3600, "60:00"}};
    for (const Case& c : cases)
        EXPECT_EQ(AddCoinsButton::CountdownText(c.remaining), c.text) << c.remaining;
}

TEST(AddCoinsButtonTest, AWaitThatJustStartedShowsItsRunningSecond) {
    AddCoinsButton button;
    button.countdownSeconds = 60;
    EXPECT_EQ(button.RunningText(60), "0:59");
    EXPECT_EQ(button.RunningText(59.2), "0:59");
    button.countdownSeconds = 90;
    EXPECT_EQ(button.RunningText(90), "1:29");
}

}  // namespace

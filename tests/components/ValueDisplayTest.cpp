// The text front over the two kinds of UI text, and the displays that rewrite their text only
// when the shown value changes.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "components/UnifiedText.h"
#include "components/ValueDisplayText.h"
#include "components/ValueDisplayer.h"
#include "components/ValueDisplayerUnified.h"
#include "engine/UIRichText.h"
#include "engine/UIText.h"
#include "platform/headless/HeadlessHarness.h"

using Orin::Core::UI::UnifiedText;
using Orin::Core::UI::ValueDisplayerUnified;
using Orin::Core::UI::ValueDisplayText;

namespace {

TEST(UnifiedTextTest, TheStandardTextWinsAndTheRichOneServesAlone) {
    struct Case {
        const char* what;
        bool standard, rich;
        std::string expectStandard, expectRich;
    };
    const std::vector<Case> cases = {
        {"standard only", true, false, "12", "old"},
        {"rich only", false, true, "old", "12"},
        {"both", true, true, "12", "old"},
    };
    for (const Case& c : cases) {
        UIText standard;
        UIRichText rich;
        standard.text = rich.text = "old";
        UnifiedText unified;
        unified.uguiText = c.standard ? &standard : nullptr;
        unified.tmp_Text = c.rich ? &rich : nullptr;
        unified.SetText("12");
        EXPECT_EQ(standard.text, c.expectStandard) << c.what;
        EXPECT_EQ(rich.text, c.expectRich) << c.what;
        EXPECT_EQ(unified.Text(), "12") << c.what;
    }
}

TEST(UnifiedTextTest, WithNeitherTextBothWaysFail) {
    UnifiedText unified;
    EXPECT_THROW(unified.SetText("1"), std::logic_error);
    EXPECT_THROW((void)unified.Text(), std::logic_error);
}

TEST(ValueDisplayTextTest, NumbersShowTheirOwnDecimalText) {
    EXPECT_EQ(ValueDisplayText(7), "7");
    EXPECT_EQ(ValueDisplayText(-2), "-2");
    EXPECT_EQ(ValueDisplayText(300.0), "300");
    EXPECT_EQ(ValueDisplayText(1.5), "1.5");
    EXPECT_EQ(ValueDisplayText(0.1), "0.1");
    EXPECT_EQ(ValueDisplayText(std::string("LEVEL")), "LEVEL");
}

// The two display kinds, each with the text it writes to, driven by a value the test sets.
struct UnifiedKind {
    class Display : public ValueDisplayerUnified<double> {
    public:
        double value = 0;
        double GetCurrentValue() override { return value; }
    };
    static Display& Make(GameObject& object) {
        auto& text = object.Add<UIText>();
        object.Add<UnifiedText>().uguiText = &text;
        auto& display = object.Add<Display>();
        display.Reset();
        return display;
    }
    static std::string& Shown(GameObject& object) { return object.Get<UIText>()->text; }
};

struct PlainKind {
    class Display : public Plume::ValueDisplayer<double> {
    public:
        double value = 0;
        double GetCurrentValue() override { return value; }
    };
    static Display& Make(GameObject& object) {
        object.Add<UIText>();
        auto& display = object.Add<Display>();
        display.Reset();
        return display;
    }
    static std::string& Shown(GameObject& object) { return object.Get<UIText>()->text; }
};

template <typename Kind>
class ValueDisplayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        harness.Build([this](Scene& scene) {
            object = &scene.Create("Coins");
            object->Hide();
            display = &Kind::Make(*object);
        });
    }
    std::string& Shown() { return Kind::Shown(*object); }

    HeadlessHarness harness;
    GameObject* object = nullptr;
    typename Kind::Display* display = nullptr;
};

using DisplayKinds = ::testing::Types<UnifiedKind, PlainKind>;
TYPED_TEST_SUITE(ValueDisplayerTest, DisplayKinds);

TYPED_TEST(ValueDisplayerTest, AnUnchangedValueIsWrittenOnceWhenEnabled) {
    this->display->value = 250;
    this->object->Show();
    EXPECT_EQ(this->Shown(), "250");
    EXPECT_EQ(this->display->LastValue(), 250);

    // Anything that rewrote the text every frame would overwrite this mark.
    this->Shown() = "mark";
    this->harness.RunFrames(5);
    EXPECT_EQ(this->Shown(), "mark");
}

TYPED_TEST(ValueDisplayerTest, AChangeIsShownInTheNextFrameAndOnlyThen) {
    this->object->Show();
    this->harness.RunFrames(1);
    this->display->value = 1.5;
    this->harness.RunFrames(1);
    EXPECT_EQ(this->Shown(), "1.5");
    this->Shown() = "mark";
    this->harness.RunFrames(3);
    EXPECT_EQ(this->Shown(), "mark");
}

TYPED_TEST(ValueDisplayerTest, EnablingAgainShowsTheValueAgain) {
    this->display->value = 3;
    this->object->Show();
    this->harness.RunFrames(1);
    this->object->Hide();
    this->Shown() = "mark";
    this->object->Show();
    EXPECT_EQ(this->Shown(), "3");
}

}  // namespace

#include <gtest/gtest.h>

#include "engine/Collider2D.h"
#include "engine/IPointerClickHandler.h"
#include "engine/IPointerDownHandler.h"
#include "engine/UIElement.h"
#include "platform/headless/HeadlessHarness.h"
#include "support/EngineTestSupport.h"

namespace {

class Button : public Component, public IPointerDownHandler, public IPointerClickHandler {
public:
    explicit Button(CallLog& log) : log_(&log) {}
    void OnPointerDown(const PointerEventData& e) override {
        log_->push_back(e.target->name() + ".down");
    }
    void OnPointerClick(const PointerEventData& e) override {
        log_->push_back(e.target->name() + ".click");
    }

private:
    CallLog* log_;
};

class InputRoutingTest : public ::testing::Test {
protected:
    InputRoutingTest() {
        harness.Platform().SetScreenSize(1000, 2000);
        harness.GetEngine().Camera().orthographicSize = 10;  // world is 10 x 20 units
    }

    GameObject& Tube(const std::string& name, Vector3 at, int order = 0) {
        GameObject& tube = harness.ActiveScene().Create(name);
        tube.SetLocalPosition(at);
        tube.Add<Collider2D>().sortingOrder = order;
        tube.Add<Recorder>(log);
        return tube;
    }
    GameObject& Panel(const std::string& name, Vector2 centre, Vector2 size, bool selectable) {
        GameObject& panel = harness.ActiveScene().Create(name);
        panel.SetLocalPosition({centre.x, centre.y, 0});
        auto& element = panel.Add<UIElement>();
        element.size = size;
        element.selectable = selectable;
        panel.Add<Button>(log);
        return panel;
    }
    CallLog Presses() const {
        CallLog out;
        for (const auto& line : log)
            if (line.find("Mouse") != std::string::npos ||
                line.find(".down") != std::string::npos || line.find(".click") != std::string::npos)
                out.push_back(line);
        return out;
    }

    CallLog log;  // outlives the harness, whose shutdown still logs
    HeadlessHarness harness;
};

TEST_F(InputRoutingTest, ThePressGoesToTheFrontMostColliderOnly) {
    struct Case {
        const char* name;
        int orderA;
        float zA;
        int orderB;
        float zB;
        const char* winner;
    };
    const Case cases[] = {
        {"higher sorting order wins", 2, 0, 1, -5, "A"},
        {"same order: nearer z wins", 0, 1, 0, -1, "B"},
        {"order beats depth", 0, -9, 3, 9, "B"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        GameObject& a = Tube("A", {0, 0, c.zA}, c.orderA);
        GameObject& b = Tube("B", {0.2f, 0, c.zB}, c.orderB);
        harness.TapWorld({0.1f, 0});
        EXPECT_EQ(Presses(), CallLog{std::string(c.winner) + ".OnMouseDown"});
        a.Destroy();
        b.Destroy();
        harness.RunFrames(1);
    }
}

TEST_F(InputRoutingTest, UIIsHitFirstAndSelectableElementsBecomeSelected) {
    Tube("Tube", {0, 0, 0});
    // World (0, 0) is the screen centre (500, 1000).
    GameObject& button = Panel("Undo", {500, 1000}, {200, 100}, true);
    harness.TapWorld({0, 0});
    EXPECT_EQ(Presses(), (CallLog{"Undo.down", "Undo.click"}));
    EXPECT_EQ(EventSystem::current()->currentSelectedGameObject(), &button);

    // Through a panel that lets presses through, the tube is hit and the selection clears.
    log.clear();
    button.Get<UIElement>()->raycastTarget = false;
    harness.TapWorld({0, 0});
    EXPECT_EQ(Presses(), CallLog{"Tube.OnMouseDown"});
    EXPECT_EQ(EventSystem::current()->currentSelectedGameObject(), nullptr);
}

TEST_F(InputRoutingTest, UIOverlapGoesToTheHigherOrderAndAClickNeedsTheReleaseOnTheSameElement) {
    GameObject& back = Panel("Back", {500, 500}, {400, 400}, false);
    GameObject& front = Panel("Front", {500, 500}, {100, 100}, false);
    front.Get<UIElement>()->sortingOrder = 1;
    back.Get<UIElement>()->sortingOrder = 0;
    harness.Platform().PressScreen({500, 500});
    harness.Platform().ReleaseScreen({650, 500});  // released over Back only
    harness.RunFrames(1);
    EXPECT_EQ(Presses(), CallLog{"Front.down"});
    EXPECT_EQ(EventSystem::current()->currentSelectedGameObject(), nullptr);  // not selectable
}

TEST_F(InputRoutingTest, CollidersFollowTheirObjectAndIgnoreDisabledOrInactiveOnes) {
    GameObject& glass = Tube("Glass", {3, 3, 0});
    auto* collider = glass.Get<Collider2D>();
    // A thin upright bar, then turned by 90 degrees: it now covers (3 +- 1, 3).
    collider->SetPolygon({{-0.1f, -1}, {0.1f, -1}, {0.1f, 1}, {-0.1f, 1}});
    glass.SetLocalRotation(90);
    struct Case {
        Vector2 at;
        bool hit;
    };
    for (const Case& c : {Case{{3.9f, 3}, true}, Case{{3, 3.9f}, false}, Case{{5, 5}, false}}) {
        log.clear();
        harness.TapWorld(c.at);
        EXPECT_EQ(Presses().size(), c.hit ? 1u : 0u) << c.at.x << "," << c.at.y;
    }
    log.clear();
    collider->SetEnabled(false);
    harness.TapWorld({3.9f, 3});
    collider->SetEnabled(true);
    glass.SetActive(false);
    harness.TapWorld({3.9f, 3});
    EXPECT_EQ(Presses(), CallLog{});
}

TEST_F(InputRoutingTest, ScreenPressesMapThroughTheCamera) {
    harness.GetEngine().Camera().position = {5, 0};
    Tube("Right", {5 + 4.5f, 9.5f, 0});  // near the top-right corner of the view
    harness.Platform().TapScreen({975, 25});
    harness.RunFrames(1);
    EXPECT_EQ(Presses(), CallLog{"Right.OnMouseDown"});
}

}  // namespace

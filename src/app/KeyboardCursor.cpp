/*
 * Keeps two pointers for keyboard play, a focused control and a selected tube, and draws a mark
 * for one of them. The controls are not cached: Reachable() hit-tests the live interface at each
 * call, and the focus methods work on that fresh list, so a remembered focus counts just while a
 * press could land on it. The tube selection is a place in the play screen's reading order,
 * brought back into range when the number of tubes shrinks. OnDraw() prefers the focus frame and
 * shows the tube mark only if no control is focused and the tubes are uncovered.
 */
#include "app/KeyboardCursor.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "app/PlayScreen.h"
#include "engine/DrawList.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/UIButton.h"
#include "engine/UIElement.h"
#include "engine/UIToggle.h"
#include "playfield/layout/LevelDrawer.h"
#include "playfield/tube/Tube.h"
#include "playfield/tube/TubeMovement.h"

namespace {

// A button is looked for before a toggle. An element with neither gives false, so plain pictures
// and labels cannot take the focus.
bool Interactable(const UIElement& element) {
    const GameObject& object = element.gameObject();
    if (const UIButton* button = object.Get<UIButton>()) return button->interactable;
    if (const UIToggle* toggle = object.Get<UIToggle>()) return toggle->interactable;
    return false;
}

// Climbs the parent chain, counting the object itself as within its own subtree. A null object
// gives false.
bool Within(const GameObject* object, const GameObject& ancestor) {
    for (; object; object = object->parent())
        if (object == &ancestor) return true;
    return false;
}

Vector2 Centre(const UIElement& element) {
    const Vector3 at = element.gameObject().position();
    return {at.x, at.y};
}

// Reading order with some slack: controls whose centres are this close in height share a line.
constexpr float kSameLinePixels = 8;

}  // namespace

std::vector<UIElement*> KeyboardCursor::Reachable() const {
    Engine& engine = Engine::Running();
    std::vector<UIElement*> found;
    for (UIElement* element : engine.LiveComponents<UIElement>()) {
        if (!element->selectable || !element->gameObject().activeInHierarchy() ||
            !Interactable(*element))
            continue;
        // The hit may be a child lying on the control, such as its icon, so anything inside the
        // control's subtree counts as the control. If another panel's element is hit at the
        // centre, the control is left out.
        const UIElement* hit = engine.HitUI(Centre(*element));
        if (hit && Within(&hit->gameObject(), element->gameObject())) found.push_back(element);
    }
    std::stable_sort(found.begin(), found.end(), [](UIElement* a, UIElement* b) {
        const Vector2 pa = Centre(*a), pb = Centre(*b);
        if (std::fabs(pa.y - pb.y) > kSameLinePixels) return pa.y < pb.y;
        return pa.x < pb.x;
    });
    return found;
}

// Rebuilds the reachable list and looks for the remembered address in it, so a stale pointer is
// not followed. focused_ itself is kept when the control is covered, and the focus comes back once
// the cover goes.
UIElement* KeyboardCursor::Focused() const {
    if (!focused_) return nullptr;
    const std::vector<UIElement*> reachable = Reachable();
    return std::find(reachable.begin(), reachable.end(), focused_) != reachable.end() ? focused_
                                                                                      : nullptr;
}

void KeyboardCursor::FocusNext(bool back) {
    const std::vector<UIElement*> reachable = Reachable();
    if (reachable.empty()) {
        focused_ = nullptr;
        return;
    }
    // With no valid focus Focused() is null, which is not in the list, so the search ends at end()
    // and the walk starts from the first control, or from the last when going back.
    const auto at = std::find(reachable.begin(), reachable.end(), Focused());
    if (at == reachable.end()) {
        focused_ = back ? reachable.back() : reachable.front();
        return;
    }
    const auto index = static_cast<std::size_t>(at - reachable.begin());
    const std::size_t count = reachable.size();
    // Adding count before taking 1 away keeps the unsigned index from going below zero. With three
    // controls, back from index 0 is (0 + 3 - 1) % 3 = 2, the last.
    focused_ = reachable[back ? (index + count - 1) % count : (index + 1) % count];
}

void KeyboardCursor::MoveFocus(Direction direction) {
    UIElement* from = Focused();
    if (!from) {
        // Without a focus there is nothing to measure from, so down and right begin at the first
        // control, up and left at the last.
        FocusNext(direction == Direction::Up || direction == Direction::Left);
        return;
    }
    const Vector2 origin = Centre(*from);
    // Screen y grows downwards, so up is -1 here, the opposite of the tubes' world coordinates in
    // MoveTube().
    const Vector2 way = direction == Direction::Up     ? Vector2{0, -1}
                        : direction == Direction::Down ? Vector2{0, 1}
                        : direction == Direction::Left ? Vector2{-1, 0}
                                                       : Vector2{1, 0};
    UIElement* best = nullptr;
    float bestCost = std::numeric_limits<float>::max();
    for (UIElement* element : Reachable()) {
        if (element == from) continue;
        const Vector2 d = Centre(*element) - origin;
        const float along = d.x * way.x + d.y * way.y;
        // The distance along the arrow must be more than one pixel, which rules out controls
        // behind or level with the focused one.
        if (along <= 1) continue;
        // Straight ahead beats off to the side.
        const float across = std::fabs(d.x * way.y - d.y * way.x);
        // Sideways distance counts double. Going down, a control 100 below and 30 aside costs 100
        // + 2 * 30 = 160, so one 150 straight below, at cost 150, is chosen although it is further
        // down.
        const float cost = along + 2 * across;
        if (cost < bestCost) {
            bestCost = cost;
            best = element;
        }
    }
    // Nothing that way: Tab's order, so every control stays reachable with the arrows alone.
    if (!best) {
        FocusNext(direction == Direction::Up || direction == Direction::Left);
        return;
    }
    focused_ = best;
}

bool KeyboardCursor::TubesReachable() const {
    if (!screen || !screen->TubeTapPoint(0)) return false;
    Engine& engine = Engine::Running();
    const IPlatform& platform = engine.Platform();
    const auto point = screen->TubeTapPoint(screen->TubesInReadingOrder().front());
    const Vector2 pixel =
        engine.Camera().WorldToScreen(*point, platform.ScreenWidth(), platform.ScreenHeight());
    // One probe stands for all the tubes: the tap point of the first in reading order, turned into
    // pixels, must have no interface element on it.
    return engine.HitUI(pixel) == nullptr;
}

void KeyboardCursor::MoveTube(Direction direction) {
    if (!screen) return;
    const std::vector<std::size_t> order = screen->TubesInReadingOrder();
    if (order.empty()) return;
    // The level may have fewer tubes than when the selection was made: place 7 with five tubes
    // left becomes place 4.
    selected_ = std::min(selected_, order.size() - 1);
    if (!tubeCursorShown_) {
        // The first press shows the cursor where it is.
        tubeCursorShown_ = true;
        return;
    }
    const std::size_t count = order.size();
    if (direction == Direction::Left || direction == Direction::Right) {
        // Wraps at both ends along the reading order, so right from the last tube of a row goes on
        // to the first of the next.
        selected_ = direction == Direction::Right ? (selected_ + 1) % count
                                                  : (selected_ + count - 1) % count;
        return;
    }
    const auto tubes = screen->Game().levelDrawer ? screen->Game().levelDrawer->ActiveTubes()
                                                  : std::vector<Tube*>{};
    // The values in order index into tubes, so the two lists must agree in length before they are
    // used together; otherwise the arrow does nothing.
    if (tubes.size() != count) return;
    const auto rest = [&](std::size_t place) {
        // Rows are compared by the tubes' initial positions, so a tube that is lifted or in flight
        // still belongs to its own row.
        return tubes[order[place]]->tubeMovement->InitialPosition();
    };
    const Vector2 from = rest(selected_);
    // The nearest tube of the next row that way (world y is up, the top row first).
    std::optional<std::size_t> best;
    float bestRow = 0, bestDx = 0;
    for (std::size_t place = 0; place < count; ++place) {
        const Vector2 at = rest(place);
        const float dy = direction == Direction::Up ? at.y - from.y : from.y - at.y;
        // Tubes within half a world unit in height count as the same row and are no target for up
        // or down.
        if (dy <= 0.5f) continue;
        const float dx = std::fabs(at.x - from.x);
        // The nearer row wins first, then the smaller sideways distance within it. Going down from
        // y 4, a tube at y 1 (dy 3) replaces one at y -2 (dy 6) whatever their x; of two with dy
        // 3, one 0.5 aside beats one 1.5 aside.
        if (!best || dy < bestRow - 0.5f || (std::fabs(dy - bestRow) <= 0.5f && dx < bestDx)) {
            best = place;
            bestRow = dy;
            bestDx = dx;
        }
    }
    // Up from the top row or down from the bottom one finds nothing and leaves the selection;
    // these directions do not wrap.
    if (best) selected_ = *best;
}

std::optional<Vector2> KeyboardCursor::SelectedTubePoint() const {
    if (!screen) return std::nullopt;
    const std::vector<std::size_t> order = screen->TubesInReadingOrder();
    if (order.empty()) return std::nullopt;
    // Clamped as in MoveTube(), since the number of tubes may have dropped with no arrow pressed
    // since.
    return screen->TubeTapPoint(order[std::min(selected_, order.size() - 1)]);
}

void KeyboardCursor::OnDraw(DrawList& list) {
    const Color ring{1, 0.85f, 0.2f, 1};
    if (const UIElement* focused = Focused()) {
        // A frame just outside the control.
        const Vector3 scale = focused->gameObject().lossyScale();
        const Vector2 c = Centre(*focused);
        // Half the drawn width plus a gap of 4 pixels; fabs keeps it positive under a mirrored
        // scale. A control 100 wide gives 54, and the bar fills 54 to 58 from the centre.
        const float w = std::fabs(focused->size.x * scale.x) / 2 + 4;
        const float h = std::fabs(focused->size.y * scale.y) / 2 + 4;
        const float t = 4;
        const auto bar = [&](float x0, float y0, float x1, float y1) {
            list.AddQuad(
                {{Vector2{x0, y1}, Vector2{x1, y1}, Vector2{x1, y0}, Vector2{x0, y0}}, -1, ring},
                DrawOrder, DrawSpace::Screen);
        };
        // The top and bottom bars run the full width including the corners, and the side bars fill
        // the height between them, so the four meet without overlapping.
        bar(c.x - w - t, c.y - h - t, c.x + w + t, c.y - h);
        bar(c.x - w - t, c.y + h, c.x + w + t, c.y + h + t);
        bar(c.x - w - t, c.y - h, c.x - w, c.y + h);
        bar(c.x + w, c.y - h, c.x + w + t, c.y + h);
        return;
    }
    if (!tubeCursorShown_ || !TubesReachable()) return;
    const auto point = SelectedTubePoint();
    if (!point) return;
    // A mark under the selected tube's base, pointing up at it.
    const float base = point->y - PlayScreen::TapHeight - 0.15f;
    DrawTriangles mark;
    mark.vertices = {{{point->x, base}, ring, {}},
                     {{point->x - 0.22f, base - 0.3f}, ring, {}},
                     {{point->x + 0.22f, base - 0.3f}, ring, {}}};
    list.AddTriangles(std::move(mark), DrawOrder);
}

#include "app/PlayScreenWidgets.h"

#include "app/IconArt.h"
#include "app/PlayScreen.h"
#include "app/screens/ScreenWidgets.h"
#include "engine/GameObject.h"
#include "engine/UIElement.h"
#include "engine/UIIcon.h"
#include "engine/UIImage.h"
#include "engine/UIPressScale.h"
#include "engine/UIText.h"
#include "engine/UIToggle.h"

UIElement& PlayScreenWidgets::Element(GameObject& object, Vector2 at, Vector2 size, int order) {
    return screens::Place(object, at, size, PlayScreen::UiOrder + order);
}

UIImage& PlayScreenWidgets::Panel(GameObject& object, Color top, Color bottom, float radius) {
    return screens::Fill(object, top, bottom, radius);
}

UIImage& PlayScreenWidgets::Panel(GameObject& object, const PlayScreenLayout::Look& look) {
    return Panel(object, look.top, look.bottom, look.cornerRadius);
}

UIText& PlayScreenWidgets::Label(GameObject& parent, const std::string& name,
                                 const std::string& text, float size, Color color, Vector2 at,
                                 Vector2 box, int order) const {
    GameObject& object = parent.CreateChild(name);
    UIElement& element = Element(object, at, box, order);
    element.raycastTarget = false;
    auto& label = object.Add<UIText>();
    label.text = text;
    label.fontSize = size;
    label.color = color;
    label.shrinkToFit = true;  // every text stays in its box, whatever its language or number
    return label;
}

UIText& PlayScreenWidgets::Label(GameObject& parent, const std::string& name,
                                 const std::string& text, const PlayScreenLayout::Label& label,
                                 Color color, int order) const {
    return Label(parent, name, text, label.textSize, color, label.at, label.box, order);
}

GameObject& PlayScreenWidgets::Icon(GameObject& parent, const std::string& icon, Vector2 at,
                                    Vector2 size, int order) {
    GameObject& object = parent.CreateChild("Icon");
    Element(object, at, size, order).raycastTarget = false;
    object.Add<UIIcon>().art = IconArt::Shared().Get(icon);
    return object;
}

GameObject& PlayScreenWidgets::Button(GameObject& parent, GameObject* existing,
                                      const std::string& name, Vector2 at, Vector2 size,
                                      const std::string& text, int order,
                                      const std::string& icon) const {
    const auto& look = layout_.button;
    const float radius = size.y * look.cornerShare;
    GameObject& shadow = parent.CreateChild(name + "Shadow");
    Element(shadow, at + look.shadowOffset, size, order - 1).raycastTarget = false;
    Panel(shadow, look.shadow, look.shadow, radius);
    GameObject& object = existing ? *existing : parent.CreateChild(name);
    if (existing) object.SetParent(&parent);
    Element(object, at, size, order).selectable = true;
    Panel(object, look.top, look.bottom, radius);
    if (icon.empty()) {
        Label(object, "Label", text, size.y * look.labelShare, layout_.ink, {0, 0}, size, order + 1)
            .face = TextFace::Display;
    } else if (text.empty()) {
        const float side = size.y * look.iconAloneShare;
        Icon(object, icon, {0, 0}, {side, side}, order + 1);
    } else {
        const float side = size.y * look.iconShare;
        Icon(object, icon, {0, -size.y * look.iconRise}, {side, side}, order + 1);
        Label(object, "Label", text, size.y * look.iconLabelShare, layout_.ink,
              {0, size.y * look.iconLabelDrop},
              {size.x * 0.9f, size.y * look.iconLabelShare * 1.4f}, order + 1)
            .face = TextFace::Display;
    }
    object.Add<UIPressScale>();
    return object;
}

GameObject& PlayScreenWidgets::Badge(GameObject& button, const std::string& name,
                                     const std::string& text, Color color, int order) const {
    return BadgeOn(button.CreateChild(name), text, color, order);
}

GameObject& PlayScreenWidgets::BadgeOn(GameObject& object, const std::string& text, Color color,
                                       int order) const {
    const auto& badge = layout_.badge;
    const Vector2 size{badge.size, badge.size};
    Element(object, badge.at, size, order).raycastTarget = false;
    Panel(object, color, color, badge.size / 2);
    Label(object, "Text", text, badge.textSize, layout_.white, {0, 0}, size, order + 1).face =
        TextFace::Display;
    return object;
}

UIToggle& PlayScreenWidgets::ToggleRow(GameObject& card, const std::string& name,
                                       const std::string& text, float y, int order,
                                       std::vector<std::function<void()>>& looks) const {
    const auto& row = layout_.settings;
    Label(card, name + "Label", text, row.rowLabel.textSize, layout_.ink, {row.rowLabel.at.x, y},
          row.rowLabel.box, order)
        .alignment = TextAlign::Left;
    GameObject& object = card.CreateChild(name);
    Element(object, {row.toggleX, y}, row.toggleSize, order).selectable = true;
    auto& track = Panel(object, row.toggleOn, row.toggleOn, row.toggleSize.y / 2);
    auto& toggle = object.Add<UIToggle>();
    GameObject& knob = object.CreateChild("Knob");
    const Vector2 knobSize{row.knobSize, row.knobSize};
    Element(knob, {row.knobX, 0}, knobSize, order + 1).raycastTarget = false;
    Panel(knob, layout_.white, row.knobBottom, row.knobSize / 2);
    // The look follows the state, however it was set (a stored state is shown without notice).
    looks.push_back(
        [&track, &knob, &toggle, on = row.toggleOn, off = row.toggleOff, x = row.knobX] {
            // The alpha stays as a panel's fade has it.
            const float alpha = track.color.a;
            track.color = track.gradientBottom = toggle.isOn() ? on : off;
            track.color.a = alpha;
            knob.SetLocalPosition({toggle.isOn() ? x : -x, 0, 0});
        });
    return toggle;
}

// The play screen's building blocks in its layout's colours: UI rectangles, panels, labels,
// buttons over their shadow, round badges and the rows of the settings toggles.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/PlayScreenLayout.h"

class GameObject;
class UIElement;
class UIImage;
class UIText;
class UIToggle;

class PlayScreenWidgets {
public:
    explicit PlayScreenWidgets(const PlayScreenLayout& layout) : layout_(layout) {}

    // The object's UI rectangle (made if missing), in canvas pixels, above every tube.
    static UIElement& Element(GameObject& object, Vector2 at, Vector2 size, int order);
    // A filled rectangle: one colour when both ends match, otherwise a vertical gradient.
    static UIImage& Panel(GameObject& object, Color top, Color bottom, float radius);
    static UIImage& Panel(GameObject& object, const PlayScreenLayout::Look& look);

    // A text on a new child that lets presses through.
    UIText& Label(GameObject& parent, const std::string& name, const std::string& text, float size,
                  Color color, Vector2 at, Vector2 box, int order) const;
    UIText& Label(GameObject& parent, const std::string& name, const std::string& text,
                  const PlayScreenLayout::Label& label, Color color, int order) const;
    // A round-cornered button with a soft shadow and a label; an existing object (a control the
    // scene assembly made) is moved under the parent and dressed as the button. With an icon
    // (a name of IconArt) the label is short and small under it, or absent.
    GameObject& Button(GameObject& parent, GameObject* existing, const std::string& name,
                       Vector2 at, Vector2 size, const std::string& text, int order,
                       const std::string& icon = "") const;
    // The named icon on a new child "Icon", in a box of the given size.
    static GameObject& Icon(GameObject& parent, const std::string& icon, Vector2 at, Vector2 size,
                            int order);
    // A round badge at a button's corner with its text; on a new child or on an existing object.
    GameObject& Badge(GameObject& button, const std::string& name, const std::string& text,
                      Color color, int order) const;
    GameObject& BadgeOn(GameObject& object, const std::string& text, Color color, int order) const;
    // A labelled on/off toggle at a height of the card; its look follows its state through the
    // function added to looks.
    UIToggle& ToggleRow(GameObject& card, const std::string& name, const std::string& text, float y,
                        int order, std::vector<std::function<void()>>& looks) const;

private:
    const PlayScreenLayout& layout_;
};

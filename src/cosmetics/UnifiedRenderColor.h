// One colour for whichever renderer its object has: sprite, UI graphic, polygon or outlined shape.
#pragma once

#include <functional>

#include "engine/Color.h"
#include "engine/Component.h"

class QuadRenderer;
class IColorHolder;
class Shaper2D;
class ProtoShape2D;

class UnifiedRenderColor : public Component {
public:
    Color color;  // opaque white unless configured
    QuadRenderer* spriteRenderer = nullptr;
    IColorHolder* graphic = nullptr;
    Shaper2D* shaper2D = nullptr;
    ProtoShape2D* protoShape2D = nullptr;

    Color GetColor() const { return color; }
    void SetColor(Color value);
    bool IsSet() const { return set; }

    // Chooses the first present renderer: sprite, graphic, polygon shape, outlined shape.
    void SetColorSetter();
    // Fills the four references from the components on the same object.
    void GetRenderer();

protected:
    void Awake() override;

private:
    std::function<void(Color)> colorSetter;
    bool set = false;
};

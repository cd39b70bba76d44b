// Makes a button give under a press: it scales down while pressed and springs back on release,
// by the feel settings; nothing moves when motion is reduced.
#pragma once

#include "engine/Component.h"
#include "engine/IPointerDownHandler.h"
#include "engine/IPointerUpHandler.h"
#include "engine/Vector3.h"

class UIPressScale : public Cloneable<UIPressScale>,
                     public IPointerDownHandler,
                     public IPointerUpHandler {
public:
    void OnPointerDown(const PointerEventData& event) override;
    void OnPointerUp(const PointerEventData& event) override;
    bool Pressed() const { return pressed; }

protected:
    void LateUpdate() override;
    void OnDisable() override;

private:
    void ScaleTo(float share, float seconds, bool spring);

    bool pressed = false;
    bool moved = false;  // the object is off its rest scale, or on its way back
    Vector3 rest{1, 1, 1};
};

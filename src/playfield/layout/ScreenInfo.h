// Measures the visible world area once, from the main camera, for the layout and the walls:
// when created, or, where the scene fits its camera first, when the fit asks.
#pragma once

#include <functional>

#include "components/SceneInstance.h"
#include "engine/Component.h"
#include "framework/CallbackList.h"

class ScreenInfo : public Component, public SceneInstance<ScreenInfo> {
public:
    Orin::Core::CallbackList<> OnCalculated;
    float playFieldMaxY = 5;
    float playFieldMinY = -5;
    // Off where a camera fit runs after creation: it calls Calculate once it has fitted.
    bool measureWhenCreated = true;

    float WorldWidth() const { return worldWidth; }
    float WorldHeight() const { return worldHeight; }
    float WorldHalfWidth() const { return worldHalfWidth; }
    float WorldHalfHeight() const { return worldHalfHeight; }
    bool IsCalculated() const { return isCalculated; }

    void Calculate();
    // At once when measured, otherwise when the measurement is done.
    void DoAfterCalculation(std::function<void()> action);

protected:
    void Awake() override {
        if (measureWhenCreated) Calculate();
    }

private:
    float worldWidth = 0;
    float worldHeight = 0;
    float worldHalfWidth = 0;
    float worldHalfHeight = 0;
    bool isCalculated = false;
};

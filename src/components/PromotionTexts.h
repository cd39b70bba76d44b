// Cycles a set of text labels where a player waits: one at a time, cross-fading every few seconds
// to a randomly chosen next one, so that every label is shown once before any repeats.
#pragma once

#include <vector>

#include "engine/Component.h"

class UIText;

class PromotionTexts : public Component {
public:
    std::vector<UIText*> textsList;  // labels not yet shown in this pass
    float durationEach = 2;
    float transitionDuration = 0.2f;
    UIText* currentText = nullptr;
    UIText* newText = nullptr;
    std::vector<UIText*> secondTextsList;  // labels already shown in this pass

    UIText* GetRandomText() const;
    static void SetTextOpacity(UIText& label, float opacity);
    void Stablize();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Routine Rotate();
    void MoveToShown(UIText* label);
    void FadeStep(float t);
};

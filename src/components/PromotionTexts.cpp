#include "components/PromotionTexts.h"

#include <algorithm>
#include <exception>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/UIText.h"
#include "puzzle/Random.h"

namespace {
void SetShown(UIText* label, bool shown) {
    if (label) label->gameObject().SetActive(shown);
}
}  // namespace

void PromotionTexts::Awake() {
    for (UIText* label : textsList) SetShown(label, false);
}

void PromotionTexts::OnEnable() {
    if (textsList.empty() && secondTextsList.empty()) return;
    StartRoutine(Rotate());
}

void PromotionTexts::OnDisable() {
    // The routine has stopped with the component; what was on screen stays, cleanly.
    try {
        if (currentText) SetTextOpacity(*currentText, 1);
        for (UIText* label : textsList)
            if (label != currentText) SetShown(label, false);
    } catch (const std::exception&) {
        // A label torn down with the screen: nothing left to tidy.
    }
}

UIText* PromotionTexts::GetRandomText() const {
    if (textsList.empty()) return nullptr;
    const auto count = static_cast<std::int32_t>(textsList.size());
    return textsList[static_cast<std::size_t>(Random::Range(0, count))];
}

void PromotionTexts::SetTextOpacity(UIText& label, float opacity) {
    label.color.a = std::clamp(opacity, 0.0f, 1.0f);
}

void PromotionTexts::Stablize() {
    if (currentText) {
        SetShown(currentText, true);
        SetTextOpacity(*currentText, 1);
    }
    for (UIText* label : textsList)
        if (label != currentText) SetShown(label, false);
}

void PromotionTexts::MoveToShown(UIText* label) {
    const auto at = std::find(textsList.begin(), textsList.end(), label);
    if (at != textsList.end()) textsList.erase(at);
    secondTextsList.push_back(label);
    // A finished pass starts again with every label.
    if (textsList.empty()) std::swap(textsList, secondTextsList);
}

void PromotionTexts::FadeStep(float t) {
    const float share = transitionDuration > 0 ? std::min(t / transitionDuration, 1.0f) : 1.0f;
    SetTextOpacity(*currentText, 1 - share);
    SetTextOpacity(*newText, share);
}

Routine PromotionTexts::Rotate() {
    if (!currentText) {
        currentText = GetRandomText();
        MoveToShown(currentText);
    }
    if (!newText) newText = GetRandomText();
    for (;;) {
        SetShown(currentText, true);
        SetTextOpacity(*currentText, 1);
        // A single label, or a new pass that drew the label on screen: it simply stays.
        const bool same = newText == currentText;
        if (!same) {
            SetShown(newText, true);
            SetTextOpacity(*newText, 0);
        }
        co_await WaitSeconds{durationEach};
        if (!same) {
            float t = 0;
            while (t < transitionDuration) {
                FadeStep(t);
                co_await NextFrame{};
                t += Time::deltaTime();
            }
            FadeStep(transitionDuration);
            SetShown(currentText, false);
        }
        UIText* next = newText;
        MoveToShown(next);
        currentText = next;
        newText = GetRandomText();
    }
}

// A generic star popup: the rate control works once a star is chosen; enough stars lead to the
// store, fewer only close it.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/Color.h"
#include "engine/Component.h"
#include "framework/SceneEvent.h"

class UIButton;
class UIImage;

class AskRatingPopup : public Component {
public:
    UIButton* rateButton = nullptr;
    std::int32_t minStarValueToRate = 4;
    Color selectedStarColor{1, 0.92156863f, 0.015686275f, 1};
    std::vector<UIImage*> starImages;
    Orin::Core::SceneEvent onShouldRate;
    Orin::Core::SceneEvent onShouldCloseOnly;
    std::int32_t starValue = 0;

    void SetStarValue(std::int32_t value);
    void OnClickRate();

protected:
    void OnEnable() override { SetStarValue(0); }
};

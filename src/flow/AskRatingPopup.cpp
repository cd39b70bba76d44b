#include "flow/AskRatingPopup.h"

#include "engine/UIButton.h"
#include "engine/UIImage.h"

void AskRatingPopup::SetStarValue(std::int32_t value) {
    if (rateButton) rateButton->interactable = value > 0;
    for (std::size_t i = 0; i < starImages.size(); ++i)
        if (starImages[i])
            starImages[i]->color =
                static_cast<std::int32_t>(i) < value ? selectedStarColor : Color{1, 1, 1, 1};
    starValue = value;
}

void AskRatingPopup::OnClickRate() {
    if (starValue < minStarValueToRate)
        onShouldCloseOnly.Invoke();
    else
        onShouldRate.Invoke();
}

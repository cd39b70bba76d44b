#include "flow/GiftPopupWin.h"

#include <algorithm>
#include <stdexcept>

#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/UIElement.h"
#include "engine/UIText.h"
#include "flow/Entry.h"
#include "persistence/PlayerDataObject.h"

namespace {
const PlayerData& Record() {
    Entry* entry = Entry::Instance();
    if (!entry || !entry->playerDataObject)
        throw std::logic_error("GiftPopupWin needs the scene root and its player record");
    return entry->playerDataObject->Data();
}
}  // namespace

void GiftPopupWin::Awake() {
    if (imageTubeProcessing) {
        fullWidth = imageTubeProcessing->size.x;
        leftEdge = imageTubeProcessing->gameObject().localPosition().x - fullWidth / 2;
    }
    // A player with every gift skin reads no progress here; the stored value is still what the
    // next win adds to (below), so a later showing cannot wipe it.
    if (Record().UnlockedTubeSkinCount() > GiftSkinCount) return;
    if (prefs && !prefs->HasKey(KEY_PROCESS_TUBE)) prefs->SetInt(KEY_PROCESS_TUBE, 0);
    numProcess = StoredProcess();
    progressRead = true;
    ShowProcess(numProcess);
    if (popupGoToShop) popupGoToShop->Hide();
}

bool GiftPopupWin::HaveTubeToWin() const {
    if (isHaveTubeForRandom) return isHaveTubeForRandom();
    const PlayerData& data = Record();
    for (int skin = 0; skin < GiftSkinCount; ++skin)
        if (!data.IsTubeSkinUnlocked(skin)) return true;
    return false;
}

void GiftPopupWin::OnShown() {
    if (particle) particle->Show();
    if (!HaveTubeToWin()) {
        if (contentProcess) contentProcess->Hide();
        if (chest) chest->Show();
        return;
    }
    if (contentProcess) contentProcess->Show();
    if (chest) chest->Hide();
    // Progress skipped at wake is read now, so the step adds to what was stored.
    if (!progressRead) {
        numProcess = StoredProcess();
        progressRead = true;
    }
    // A full bar stays full until its skin is taken: the count-up shows its last steps again.
    numProcess = std::min(numProcess + StepPerWin, static_cast<int>(NUM_DIVIDE));
    const int from = numProcess - StepPerWin;
    ShowProcess(from);
    Store();
    StartRoutine(CountUp(from));
}

Routine GiftPopupWin::CountUp(int from) {
    for (int step = 1; step <= StepPerWin; ++step) {
        ShowProcess(from + step);
        co_await WaitSeconds{StepSeconds};
    }
    // The progress goes back to 0 when the skin is taken (TakeGift), not here: a prompt closed,
    // or a run ended before the skin was drawn, keeps the ten wins earned.
    if (numProcess >= NUM_DIVIDE && HaveTubeToWin()) {
        if (popupGoToShop) popupGoToShop->Show();
        if (particle) particle->Hide();
    }
}

void GiftPopupWin::TakeGift() {
    numProcess = 0;
    progressRead = true;
    Store();
    // The bar behind the shop empties now, not at the next win.
    StopAllRoutines();
    ShowProcess(0);
}

int GiftPopupWin::StoredProcess() const {
    // Checked against its range on read: a damaged value starts the bar again, never wraps.
    return prefs ? prefs->GetIntWithin(KEY_PROCESS_TUBE, 0, static_cast<int>(NUM_DIVIDE), 0) : 0;
}

void GiftPopupWin::OnHidden() {
    // The stored value is already the new one; a count-up cut short just stops.
    StopAllRoutines();
}

void GiftPopupWin::ShowProcess(int value) {
    fillAmount = static_cast<float>(value) / NUM_DIVIDE;
    if (imageTubeProcessing) {
        // Any progress is at least a pill as long as the bar is high, so 10 % reads as a bar
        // rather than a dot; none is no fill at all.
        const float least = std::min(imageTubeProcessing->size.y, fullWidth);
        const float share = std::clamp(fillAmount, 0.0f, 1.0f);
        const float width = share > 0 ? least + (fullWidth - least) * share : 0.0f;
        imageTubeProcessing->size.x = width;
        GameObject& bar = imageTubeProcessing->gameObject();
        const auto at = bar.localPosition();
        bar.SetLocalPosition({leftEdge + width / 2, at.y, at.z});
    }
    if (textProcess) textProcess->text = std::to_string(value) + "%";
}

void GiftPopupWin::Store() {
    if (!prefs) return;
    prefs->SetInt(KEY_PROCESS_TUBE, numProcess);
    prefs->TrySave();
}

void GiftPopupWin::OnClickGoToShop() {
    ClosePopupGoToShop();
    if (goToShop) goToShop();
}

void GiftPopupWin::ClosePopupGoToShop() {
    if (popupGoToShop) popupGoToShop->Hide();
}

#include "flow/EndGame.h"

#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Tween.h"
#include "engine/TweenManager.h"
#include "engine/UIMotion.h"

void EndGame::Awake() {
    isShowBtnMoreGame = true;
    SetupButtons();
}

void EndGame::SetupButtons() {
    if (!isShowBtnMoreGame) {
        if (btnMoreGame) btnMoreGame->Hide();
        return;
    }
    if (btnNextLevel) btnNextLevel->Hide();
    if (btnMoreGame) btnMoreGame->SetLocalScale({0, 0, 0});
}

void EndGame::OnShown() {
    if (!isShowBtnMoreGame) {
        if (btnNextLevel) {
            btnNextLevel->Show();
            UIMotion::PopIn(*btnNextLevel);
        }
        return;
    }
    if (btnMoreGame) {
        TweenManager& tweens = Engine::Running().Tweens();
        tweens.Scale(*btnMoreGame, {1, 1, 1}, GrowSeconds);
        tweens.ShakeRotation(*btnMoreGame, 0.5f, 10, 10, -90, true).SetLoops(-1, LoopType::Yoyo);
    }
    StartRoutine(ShowNextLater());
}

Routine EndGame::ShowNextLater() {
    co_await WaitSeconds{NextButtonDelay};
    if (btnNextLevel) {
        btnNextLevel->Show();
        UIMotion::PopIn(*btnNextLevel);
    }
}

void EndGame::OnHidden() {
    StopAllRoutines();
    if (btnMoreGame && Engine::Current()) {
        Engine::Current()->Tweens().Kill(*btnMoreGame);
        btnMoreGame->SetLocalRotation(0);
    }
    SetupButtons();
}

void EndGame::OnClickMoreGame() {
    if (!linkMoreGame.empty()) Application::OpenURL(linkMoreGame, webLinkMoreGame);
}

#include "flow/TutorialLevel0.h"

#include "engine/GameObject.h"
#include "playfield/tube/TubeMovement.h"

void TutorialLevel0::Start() {
    if (stage1) stage1->Show();
    if (stage2) stage2->Hide();
    becomeActive = TubeMovement::OnAnyTubeStartBecomeActive.Subscribe([this] {
        becomeActive.Reset();
        giving = TubeMovement::OnAnyTubeStartGiving.Subscribe([this] {
            giving.Reset();
            gameObject().Hide();
        });
        if (stage1) stage1->Hide();
        if (stage2) stage2->Show();
    });
}

void TutorialLevel0::OnDestroy() {
    becomeActive.Reset();
    giving.Reset();
}

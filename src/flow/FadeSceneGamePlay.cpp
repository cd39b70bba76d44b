#include "flow/FadeSceneGamePlay.h"

#include <stdexcept>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/IColorHolder.h"

void FadeSceneGamePlay::Start() {
    if (!image) image = gameObject().Get<IColorHolder>();
    if (!image)
        throw std::logic_error("FadeSceneGamePlay on '" + gameObject().name() + "' has no image");
    StartRoutine(FadeIn());
}

Routine FadeSceneGamePlay::FadeIn() {
    Color color = image->GetColor();
    color.a = 1;
    image->SetColor(color);
    co_await WaitSeconds{HoldSeconds};
    if (_popupShopp) _popupShopp->Hide();
    GameObject& self = gameObject();
    Engine::Running().Tweens().Fade(self, *image, 0, FadeSeconds).OnComplete([&self] {
        self.Hide();
    });
}

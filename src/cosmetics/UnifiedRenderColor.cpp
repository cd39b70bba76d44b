#include "cosmetics/UnifiedRenderColor.h"

#include "cosmetics/ProtoShape2D.h"
#include "cosmetics/Shaper2D.h"
#include "engine/GameObject.h"
#include "engine/IColorHolder.h"
#include "engine/QuadRenderer.h"

void UnifiedRenderColor::Awake() {
    if (!set) SetColor(color);
}

void UnifiedRenderColor::SetColor(Color value) {
    color = value;
    if (!colorSetter) SetColorSetter();
    if (colorSetter) colorSetter(color);
    set = true;
}

void UnifiedRenderColor::SetColorSetter() {
    if (QuadRenderer* sprite = spriteRenderer) {
        colorSetter = [sprite](Color c) { sprite->color = c; };
    } else if (IColorHolder* ui = graphic) {
        colorSetter = [ui](Color c) { ui->SetColor(c); };
    } else if (Shaper2D* polygon = shaper2D) {
        colorSetter = [polygon](Color c) {
            polygon->innerColor = c;
            polygon->outerColor = c;
        };
    } else if (ProtoShape2D* shape = protoShape2D) {
        colorSetter = [shape](Color c) {
            shape->outlineColor = c;
            shape->fillColor2 = c;
            shape->fillColor1 = c;
            shape->UpdateMaterialSettings();
            shape->UpdateMesh();
        };
    } else {
        colorSetter = nullptr;
    }
}

void UnifiedRenderColor::GetRenderer() {
    spriteRenderer = gameObject().Get<QuadRenderer>();
    graphic = nullptr;
    for (const auto& component : gameObject().Components())
        if (auto* holder = dynamic_cast<IColorHolder*>(component.get())) {
            graphic = holder;
            break;
        }
    shaper2D = gameObject().Get<Shaper2D>();
    protoShape2D = gameObject().Get<ProtoShape2D>();
}

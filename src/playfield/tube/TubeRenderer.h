// Draws a tube's glass from its skin's art around the liquid the view lays out: a soft shadow,
// the tinted glass behind the liquid, the outline, highlight and lip in front of it, the gold
// look of a completed tube, the tick, and (when on) a symbol on every liquid layer.
#pragma once

#include <string>
#include <vector>

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Vector2.h"

class TubeView;
class TubeMovement;
class TubeTickView;
class SortingGroup;
struct SkinShape;

class TubeRenderer : public Cloneable<TubeRenderer> {
public:
    // Drawing orders around the view's liquid order (the tube's mask id).
    static constexpr int ShadowOffset = -3;
    static constexpr int GlassBackOffset = -2;
    static constexpr int SymbolOffset = 1;
    static constexpr int GlassFrontOffset = 2;
    static constexpr int TickOffset = 3;

    TubeView* view = nullptr;
    TubeMovement* movement = nullptr;
    TubeTickView* tickView = nullptr;

    // Players who cannot tell the colours apart see a distinct symbol on every layer. A front
    // over the current scene's playfield context: off with no scene, and the write is dropped.
    static bool ColorSymbols();
    static void SetColorSymbols(bool on);

    // The glass silhouette this frame, in world space (follows the glass as it tilts).
    std::vector<Vector2> WorldOutline() const;
    // The shape of the current skin.
    const SkinShape& CurrentShape() const;

protected:
    void Start() override;
    void OnDraw(DrawList& list) override;
    void OnCloned(const CloneMap& map) override;

private:
    int BaseOrder();
    std::vector<Vector2> LocalOutline() const;

    const SortingGroup* group = nullptr;
    bool groupFound = false;
};

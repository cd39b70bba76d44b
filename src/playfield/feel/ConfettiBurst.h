// The win's confetti: two cannons at the screen's sides fire pieces up and inwards in the
// palette's colours, shaded as they turn over,
// taken from the general pool, flown and drawn here in one batch, each returned to the pool when
// it leaves the screen or its time is up. Nothing bursts when motion is reduced or on a backend
// that draws nothing.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/Component.h"

class ColorManager;
class ConfettiPiece;

class ConfettiBurst : public Component {
public:
    // A hidden piece in the scene that the pool copies.
    ConfettiPiece* prototype = nullptr;
    // Where the colours come from; without one the pieces are white.
    ColorManager* colorManager = nullptr;
    int sortingOrder = 0;

    // Starts a burst of the feel settings' count; a burst still flying goes on beside it.
    void Burst();
    std::size_t LivePieces() const { return live.size(); }
    int Bursts() const { return bursts; }

protected:
    void Awake() override;
    void Update() override;
    void OnDraw(DrawList& list) override;
    void OnDisable() override { ReturnAll(); }
    void OnDestroy() override { ReturnAll(); }

private:
    float Random(float min, float max);
    void Launch(ConfettiPiece& piece, std::size_t index);
    void ReturnAll();

    std::vector<ConfettiPiece*> live;
    const void* takenFrom = nullptr;  // the pool the pieces in flight came from
    int bursts = 0;
    std::uint32_t rng = 0x2545F491u;
};

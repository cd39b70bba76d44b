// Draws one tube: the glass sized from the current skin, the liquid as coloured rectangles kept
// level inside the tilted glass's bounds, the wave on its surface and the pour stream's colour.
// It also holds the live layers that pours and undo edit.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/Vector2.h"
#include "framework/CallbackList.h"
#include "puzzle/WaterData.h"
#include "puzzle/WaterLayers.h"

class Tube;
class GameObject;
class WaterWave;
class QuadRenderer;
class SpriteMask;
class PourStream;

class TubeView : public Cloneable<TubeView> {
public:
    // Tallest glass of the current level, world units: a front over the current scene's
    // playfield context (0 with no scene, and the write is dropped).
    static float MaxWorldGlassHeight();
    static void SetMaxWorldGlassHeight(float value);

    // Parts of the tube template.
    Tube* tube = nullptr;
    GameObject* glassRoot = nullptr;
    GameObject* bottomSprite = nullptr;
    GameObject* midSprite = nullptr;
    GameObject* topSprite = nullptr;
    GameObject* normalTopLeft = nullptr;
    GameObject* normalTopRight = nullptr;
    GameObject* normalBottomRight = nullptr;
    GameObject* normalBottomLeft = nullptr;
    float bottomWorldHeight = 0;
    float midNormalWorldHeight = 1;
    float topWorldHeight = 0;
    WaterWave* waterWave = nullptr;
    GameObject* waterSquare = nullptr;
    std::vector<QuadRenderer*> waterSegmentSquares;
    GameObject* newVisualRoot = nullptr;
    QuadRenderer* newVisualView = nullptr;
    SpriteMask* newVisualMask = nullptr;
    PourStream* pouringParticleSystem = nullptr;

    TubeView() = default;
    TubeView(const TubeView& other);

    float WaterHeight() const { return layers.WaterHeight(); }
    std::int32_t TopWaterColorId() const { return layers.TopWaterColorId(); }
    bool IsWaterSpilling() const { return isWaterSpilling; }
    float GlassWorldHeight() const { return glassWorldHeight; }
    float WorldHeightPerGlassHeight() const { return worldHeightPerGlassHeight; }
    int GlassHeight() const { return glassHeight; }
    int SpriteMaskId() const { return spriteMaskId; }
    const std::shared_ptr<std::vector<WaterData>>& WaterDataList() const {
        return layers.WaterDataList();
    }
    // The editor over the shared list, for edits made outside the pour (undo); after one, call
    // UpdatePouringParticleColor.
    WaterLayers& Layers() { return layers; }

    void SetGlassHeight(int glassHeight);
    void SetWaterData(std::shared_ptr<std::vector<WaterData>> waterData);
    void SetSpriteMaskId(int spriteMaskId);
    void AddWater(std::int32_t colorId, float amount);
    void RemoveWater(float amount);
    void RoundLastWaterSegment();
    void UpdatePouringParticleColor();
    float GetWaterNormalWorlHeight(float waterHeight) const {
        return worldHeightPerGlassHeight * waterHeight;
    }
    // The liquid geometry for this frame's motion; runs in every late step.
    void UpdateWater();

    // The glass's current outline in world space (its four corners), which clips the liquid.
    std::vector<Vector2> GlassOutline() const;

protected:
    void Awake() override;
    void OnDestroy() override;
    void LateUpdate() override { UpdateWater(); }
    void OnCloned(const CloneMap& map) override;

private:
    void UpdateIsWaterSpilling();

    WaterLayers layers;
    float worldHeightPerGlassHeight = 0.5f;
    float glassWorldHeight = 0;
    int glassHeight = 4;
    int spriteMaskId = 0;
    bool isWaterSpilling = false;
    Orin::Core::Subscription skinChanged;
};

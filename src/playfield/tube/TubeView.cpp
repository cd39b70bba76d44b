/*
 * Turns a skin's size and a glass capacity into world measurements, then lays the liquid out
 * inside them on each late step. SetGlassHeight derives the height of one layer unit and places
 * four corner markers on the glass. UpdateWater reads those markers after the glass has moved, so
 * the liquid follows a tilt through their positions alone. Pours and undo change only the layer
 * data, and the rectangles catch up at the next UpdateWater. Until SetGlassHeight has run the
 * glass height is 0 and the liquid column stays flat.
 */
#include "playfield/tube/TubeView.h"

#include <algorithm>

#include "cosmetics/ColorManager.h"
#include "cosmetics/SkinArt.h"
#include "cosmetics/TubeSkinManager.h"
#include "engine/CloneMap.h"
#include "engine/GameObject.h"
#include "engine/Mathf.h"
#include "engine/QuadRenderer.h"
#include "engine/SpriteMask.h"
#include "persistence/PlayerData.h"
#include "playfield/PlayfieldContext.h"
#include "playfield/tube/PourStream.h"
#include "playfield/tube/Tube.h"
#include "playfield/tube/TubeMovement.h"
#include "playfield/tube/WaterWave.h"

namespace {
// Keeps the piece's z, so a resize moves it in the plane without changing its depth.
void SetLocalXY(GameObject* object, float x, float y) {
    if (!object) return;
    Vector3 p = object->localPosition();
    object->SetLocalPosition({x, y, p.z});
}

void SetLocalY(GameObject* object, float y) {
    if (object) SetLocalXY(object, object->localPosition().x, y);
}

const ColorManager* Colors() {
    return ColorManager::Instance();
}

Color ColorOf(int id) {
    const ColorManager* colors = Colors();
    return colors ? colors->GetColor(id) : Color{};
}

// How far a layer's top edge is lightened (towards white) and its bottom one deepened (towards
// black), as a share of the way.
constexpr float LayerLight = 0.12f;

// The range reaches one order either side of the liquid's own: id 10 gives 9 to 11, which leaves
// out the glass back at 8 and the glass front at 12.
void SetMaskRange(GameObject* piece, int id) {
    if (!piece) return;
    if (auto* mask = piece->Get<SpriteMask>()) {
        mask->isCustomRangeActive = true;
        mask->frontSortingOrder = id + 1;
        mask->backSortingOrder = id - 1;
    }
}
}  // namespace

float TubeView::MaxWorldGlassHeight() {
    const PlayfieldContext* context = PlayfieldContext::Instance();
    return context ? context->maxWorldGlassHeight : 0.0f;
}

void TubeView::SetMaxWorldGlassHeight(float value) {
    if (PlayfieldContext* context = PlayfieldContext::Instance())
        context->maxWorldGlassHeight = value;
}

// Copies the template's wiring and measurements only. The layers, computed heights, mask id,
// spilling flag and skin subscription start at their defaults, so a copy shares no liquid with its
// source and has to be sized and filled itself. A new template field must be added to this list or
// copies lose it.
TubeView::TubeView(const TubeView& other)
    : Cloneable<TubeView>(other),
      tube(other.tube),
      glassRoot(other.glassRoot),
      bottomSprite(other.bottomSprite),
      midSprite(other.midSprite),
      topSprite(other.topSprite),
      normalTopLeft(other.normalTopLeft),
      normalTopRight(other.normalTopRight),
      normalBottomRight(other.normalBottomRight),
      normalBottomLeft(other.normalBottomLeft),
      bottomWorldHeight(other.bottomWorldHeight),
      midNormalWorldHeight(other.midNormalWorldHeight),
      topWorldHeight(other.topWorldHeight),
      waterWave(other.waterWave),
      waterSquare(other.waterSquare),
      waterSegmentSquares(other.waterSegmentSquares),
      newVisualRoot(other.newVisualRoot),
      newVisualView(other.newVisualView),
      newVisualMask(other.newVisualMask),
      pouringParticleSystem(other.pouringParticleSystem) {}

// After the copy constructor these pointers still name the source's objects; remapping them makes
// the copy drive its own parts. A new pointer to a template part belongs here as well.
void TubeView::OnCloned(const CloneMap& map) {
    tube = map.Remap(tube);
    for (GameObject** part :
         {&glassRoot, &bottomSprite, &midSprite, &topSprite, &normalTopLeft, &normalTopRight,
          &normalBottomRight, &normalBottomLeft, &waterSquare, &newVisualRoot})
        *part = map.Remap(*part);
    waterWave = map.Remap(waterWave);
    for (QuadRenderer*& square : waterSegmentSquares) square = map.Remap(square);
    newVisualView = map.Remap(newVisualView);
    newVisualMask = map.Remap(newVisualMask);
    pouringParticleSystem = map.Remap(pouringParticleSystem);
}

void TubeView::Awake() {
    // The callback captures this, so the subscription is held in a member and ended in OnDestroy.
    // It sizes the glass again for the new skin at the capacity last set.
    skinChanged = PlayerData::OnTubeSkinChanged.Subscribe([this] { SetGlassHeight(glassHeight); });
}

void TubeView::OnDestroy() {
    skinChanged.Reset();
}

// The height is the capacity in layer units and must be above zero, since it is a divisor. With a
// skin 5 high at scale 1, a top of 1, a bottom of 0.5 and height 4, one unit is (5 - 1) / 4 = 1,
// the middle is 4 - 0.5 = 3.5, and the whole glass is 3.5 + 1 + 0.5 = 5, the picture's height
// again.
void TubeView::SetGlassHeight(int height) {
    glassHeight = height;
    const TubeSkinManager* skins = TubeSkinManager::Instance();
    const TubeSkin skin = skins ? skins->GetCurrentSkin() : TubeSkin{};
    const bool completed = tube && tube->tubeMovement && tube->tubeMovement->IsCompleted();
    if (newVisualView) {
        newVisualView->sprite = completed ? skin.fullView : skin.normalView;
        // The picture stands on the visual's origin, which sits at the glass bottom.
        newVisualView->size = {skin.width, skin.height};
        newVisualView->offset = {0, skin.height / 2};
    }

    const Vector3 visualScale = newVisualRoot ? newVisualRoot->localScale() : Vector3{1, 1, 1};
    const float sx = visualScale.x;
    const float sy = visualScale.y;
    worldHeightPerGlassHeight = (skin.height * sy - topWorldHeight) / static_cast<float>(height);
    const float mid = worldHeightPerGlassHeight * static_cast<float>(height) - bottomWorldHeight;
    if (midSprite) {
        Vector3 scale = midSprite->localScale();
        scale.y = mid / midNormalWorldHeight;
        midSprite->SetLocalScale(scale);
    }
    glassWorldHeight = mid + topWorldHeight + bottomWorldHeight;
    SetLocalY(topSprite, mid * 0.5f);
    SetLocalY(bottomSprite, -mid * 0.5f);

    const float half = glassWorldHeight * 0.5f;
    const float halfWidth = skin.width * sx * 0.5f;
    SetLocalXY(normalTopLeft, -halfWidth, half);
    SetLocalXY(normalTopRight, halfWidth, half);
    SetLocalXY(normalBottomLeft, -halfWidth, -half);
    SetLocalXY(normalBottomRight, halfWidth, -half);
    // The shared maximum is only raised here, so the order in which tubes are sized does not
    // matter.
    SetMaxWorldGlassHeight(std::max(MaxWorldGlassHeight(), glassWorldHeight));

    // Lifting the root by half the height brings the lower markers, at -half, level with its
    // parent's origin.
    SetLocalY(glassRoot, half);
    if (newVisualRoot && normalBottomLeft)
        SetLocalY(newVisualRoot, normalBottomLeft->localPosition().y);
    if (newVisualMask) {
        // The skin's mask, standing on the visual's origin: the liquid is cut to its silhouette.
        newVisualMask->localOutline = SkinArt::Shared()
                                          .MaskShapeFor(skin.mask, skin.normalView)
                                          .Outline(skin.width, skin.height);
    }
}

void TubeView::SetWaterData(std::shared_ptr<std::vector<WaterData>> waterData) {
    layers.SetWaterData(std::move(waterData));
    UpdatePouringParticleColor();
}

// Liquid and masks must change together: liquid given a new order alone would fall outside the
// range its masks cover.
void TubeView::SetSpriteMaskId(int id) {
    spriteMaskId = id;
    SetMaskRange(topSprite, id);
    SetMaskRange(midSprite, id);
    SetMaskRange(bottomSprite, id);
    if (newVisualMask) {
        newVisualMask->isCustomRangeActive = true;
        newVisualMask->frontSortingOrder = id + 1;
        newVisualMask->backSortingOrder = id - 1;
    }
    if (waterSquare)
        if (auto* renderer = waterSquare->Get<QuadRenderer>()) renderer->sortingOrder = id;
    if (waterWave) waterWave->SetSortingOrder(id);
    for (QuadRenderer* square : waterSegmentSquares)
        if (square) square->sortingOrder = id;
}

void TubeView::AddWater(std::int32_t colorId, float amount) {
    layers.AddWater(colorId, amount);
}

// The stream keeps its colour while a layer drains; RoundLastWaterSegment refreshes it afterwards.
void TubeView::RemoveWater(float amount) {
    layers.RemoveWater(amount);
}

void TubeView::RoundLastWaterSegment() {
    const auto& list = layers.WaterDataList();
    if (!list || list->empty()) return;
    layers.RoundLastWaterSegment();
    UpdatePouringParticleColor();
}

// The last entry is the top layer, the one that pours. With no layers the stream keeps its
// previous colour.
void TubeView::UpdatePouringParticleColor() {
    const auto& list = layers.WaterDataList();
    if (!list || list->empty() || !pouringParticleSystem) return;
    pouringParticleSystem->startColor = ColorOf(list->back().colorId);
}

// The corners run round the edge in order, so the outline does not cross itself.
std::vector<Vector2> TubeView::GlassOutline() const {
    if (!normalBottomLeft || !normalBottomRight || !normalTopRight || !normalTopLeft) return {};
    return {normalBottomLeft->position().xy(), normalBottomRight->position().xy(),
            normalTopRight->position().xy(), normalTopLeft->position().xy()};
}

void TubeView::UpdateWater() {
    if (!waterSquare || !normalBottomLeft || !normalBottomRight || !normalTopLeft ||
        !normalTopRight)
        return;
    // Subtracting the parent's position gives local coordinates only while that parent is neither
    // turned nor scaled.
    const Vector3 origin = waterSquare->parent() ? waterSquare->parent()->position() : Vector3{};
    float minX = 0, maxX = 0, minY = 0, maxY = 0;
    bool first = true;
    for (const GameObject* marker :
         {normalBottomLeft, normalBottomRight, normalTopLeft, normalTopRight}) {
        const Vector3 p = marker->position() - origin;
        // The first marker seeds the box; starting from zeros would stretch it to include the
        // origin.
        if (first) {
            minX = maxX = p.x;
            minY = maxY = p.y;
            first = false;
        } else {
            minX = std::min(minX, p.x);
            maxX = std::max(maxX, p.x);
            minY = std::min(minY, p.y);
            maxY = std::max(maxY, p.y);
        }
    }
    const float width = maxX - minX;
    const float centreX = (minX + maxX) * 0.5f;
    const float total = layers.WaterHeight();
    // The filled share of the upright glass is applied to the tilted box's height. With a unit of
    // 1, a glass of 5 and 2 units of liquid, the share is 2/5: a box 5 high gets a column of 2,
    // one 4 high gets 1.6.
    const float column = glassWorldHeight > 0
                             ? total * worldHeightPerGlassHeight / glassWorldHeight * (maxY - minY)
                             : 0.0f;
    waterSquare->SetLocalScale({width, column, 1});
    waterSquare->SetLocalPosition({centreX, minY + column * 0.5f, 0});
    // Has to follow the placing of the square, whose world position it reads.
    UpdateIsWaterSpilling();

    const auto& list = layers.WaterDataList();
    if (list) {
        float y = minY;
        for (std::size_t i = 0; i < waterSegmentSquares.size(); ++i) {
            QuadRenderer* square = waterSegmentSquares[i];
            if (!square) continue;
            GameObject& object = square->gameObject();
            // Rectangles pair with layers by index from the bottom up; spare ones are hidden and
            // return when a layer needs them.
            if (i >= list->size()) {
                if (object.activeSelf()) object.SetActive(false);
                continue;
            }
            if (!object.activeSelf()) object.SetActive(true);
            const WaterData& layer = (*list)[i];
            // Each layer takes its share of the column: 0.5 of 2 units in a column of 1.6 is 0.4.
            // The check avoids dividing by zero when the tube is empty.
            const float h = Mathf::Approximately(total, 0) ? 0.0f : column * (layer.height / total);
            object.SetLocalScale({width, h, 1});
            object.SetLocalPosition({centreX, y + h * 0.5f, 0});
            // A gentle fall of light down each layer, the palette's colour at its middle.
            square->color = ColorOf(layer.colorId);
            square->verticalShade = LayerLight;
            y += h;
        }
    }
    if (waterWave) {
        waterWave->SetColor(ColorOf(TopWaterColorId()));
        waterWave->SetPosY(minY + column);
        waterWave->SetWidth(width);
    }
}

// Relies on UpdateWater having checked the square and markers for null. The lower of the two top
// corners counts, as a tilt brings one below the other.
void TubeView::UpdateIsWaterSpilling() {
    const float lowerLip = std::min(normalTopLeft->position().y, normalTopRight->position().y);
    isWaterSpilling = waterSquare->position().y >= lowerLip;
}

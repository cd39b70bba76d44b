#include "engine/DrawList.h"

#include <algorithm>

void DrawList::AddTriangles(DrawTriangles triangles, int sortingOrder, DrawSpace space) {
    items_.push_back({sortingOrder, space, std::move(triangles)});
}

void DrawList::AddQuad(DrawQuad quad, int sortingOrder, DrawSpace space) {
    items_.push_back({sortingOrder, space, std::move(quad)});
}

void DrawList::AddText(DrawText text, int sortingOrder, DrawSpace space) {
    items_.push_back({sortingOrder, space, std::move(text)});
}

std::vector<const DrawItem*> DrawList::Sorted() const {
    std::vector<const DrawItem*> sorted;
    sorted.reserve(items_.size());
    for (const DrawItem& item : items_) sorted.push_back(&item);
    std::stable_sort(sorted.begin(), sorted.end(), [](const DrawItem* a, const DrawItem* b) {
        return a->sortingOrder < b->sortingOrder;
    });
    return sorted;
}

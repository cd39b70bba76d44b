// Passes of random indexes.
#include "puzzle/PermutationList.h"

#include "puzzle/ListHelper.h"

PermutationList::PermutationList(std::int32_t count) : numberOfElements(count) {
    Reset();
}

void PermutationList::Reset() {
    indexes.clear();
    for (std::int32_t i = 0; i < numberOfElements; ++i) indexes.push_back(i);
}

std::int32_t PermutationList::GetNextIndex() {
    if (indexes.empty()) Reset();
    return ListHelper::TakeRandomItem(indexes);
}

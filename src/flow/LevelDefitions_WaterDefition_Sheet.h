// The sheet asset that holds the imported level descriptions, in sheet order.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <vector>

#include "flow/WaterDefition.h"

class LevelDefitions_WaterDefition_Sheet {
public:
    std::vector<WaterDefition> elements;

    void Add(const WaterDefition& row) { elements.push_back(row); }
    std::size_t Count() const { return elements.size(); }
    // Throws std::out_of_range past the end.
    const WaterDefition& Get(std::size_t index) const { return elements.at(index); }
    // Called by the importer once the rows are in; the sheet keeps them as they are.
    void OnAfterLoad() {}
};

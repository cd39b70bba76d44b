#include "playfield/PourTuning.h"

#include <utility>

namespace {
std::function<PourTuning()>& Source() {
    static std::function<PourTuning()> source;
    return source;
}
}  // namespace

PourTuning PourTuning::Current() {
    const auto& source = Source();
    return source ? source() : PourTuning{};
}

void PourTuning::SetSource(std::function<PourTuning()> source) { Source() = std::move(source); }

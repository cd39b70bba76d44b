// Checks the liquid's bookkeeping once the playfield is at rest, so a pour that loses, makes or
// miscounts liquid is caught on the pour that did it.
#pragma once

#include <span>
#include <string>
#include <vector>

class Tube;

class InvariantGuard {
public:
    // One line per broken rule, empty when all hold: every colour totals one full glass, no tube
    // holds more than its glass, and each tube's unit counter equals the sum of its layers.
    static std::vector<std::string> Check(std::span<Tube* const> tubes);
};

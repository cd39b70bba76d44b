// One kind of level behind the spawner: which deal a spawn plays, what a win does to the player
// record and what a win pays. The campaign is one; a new kind of level is a new source, added
// to the scene and selected on the spawner.
#pragma once

#include "engine/Component.h"
#include "flow/LevelDeal.h"

class PlayerData;

// Coins a won level pays: on the plain path, or instead of it for a watched video.
struct WinRewards {
    double plain = 0;
    double video = 0;
};

class LevelSource : public Component {
public:
    // The deal the next spawn plays, for the record as it is now.
    virtual LevelDeal NextDeal(const PlayerData& record) const = 0;
    // A won game of one of this source's deals, before the phase turns to Over; the game
    // itself has been counted. isRepeatedLevel is the spawner's flag for that deal.
    virtual void ApplyWin(PlayerData& record, bool isRepeatedLevel) const = 0;
    // What a won level of this source pays.
    virtual WinRewards Rewards() const = 0;
    // The source the spawner deals from once a deal of this one is won; null: this one again.
    virtual LevelSource* SourceAfterWin() const { return nullptr; }
};

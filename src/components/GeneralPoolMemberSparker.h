// Keeps spawning pooled sparkles at random points of an area, at a rate, with a cap on live ones.
#pragma once

#include "components/GeneralPool.h"
#include "components/GeneralPoolMember.h"
#include "engine/Component.h"

namespace Orin::Core::Architecture::Pool {

class GeneralPoolMemberSparker : public Component {
public:
    GeneralPoolMember* prototype = nullptr;
    int maxActiveStars = 30;
    int maxStars = 100;  // kept for the scenes that set it; the cap that counts is maxActiveStars
    GameObject* corner_1 = nullptr;
    GameObject* corner_2 = nullptr;
    float rate = 0;  // members per second

    // Registers the prototype in the application's pool; acts once.
    void TryInit();
    // Restarts the spawning loop.
    void Spark();
    void Stop();
    bool Sparking() const { return loop_.Running(); }

protected:
    void Awake() override { TryInit(); }

private:
    Routine SparkLoop();
    void SpawnAtRandomPoint(GeneralPool& pool);

    bool inited = false;
    RoutineHandle loop_;
};

}  // namespace Orin::Core::Architecture::Pool

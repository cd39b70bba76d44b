// The connectivity probe answers by the kind of link the device reports.
#include <gtest/gtest.h>

#include "ads/InternetInGame.h"
#include "support/AdsTestSupport.h"

namespace {

TEST(InternetInGameTest, ConnectedThroughACarrierOrALocalNetworkOnly) {
    struct Case {
        NetworkReachability reported;
        bool connected;
    };
    FakeReachability reachability;
    const InternetInGame probe(reachability);
    for (const Case c : {Case{NetworkReachability::NotReachable, false},
                         Case{NetworkReachability::ReachableViaCarrierDataNetwork, true},
                         Case{NetworkReachability::ReachableViaLocalAreaNetwork, true}}) {
        reachability.reachability = c.reported;
        EXPECT_EQ(probe.InternetIsConnected(), c.connected) << static_cast<int>(c.reported);
    }
}

}  // namespace

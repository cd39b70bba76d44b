#include "ads/InternetInGame.h"

#include "ads/INetworkReachability.h"
#include "framework/OrinLog.h"

bool InternetInGame::InternetIsConnected() const {
    switch (reachability_->InternetReachability()) {
        case NetworkReachability::ReachableViaCarrierDataNetwork:
        case NetworkReachability::ReachableViaLocalAreaNetwork:
            return true;
        case NetworkReachability::NotReachable:
            return false;
    }
    return false;
}

void InternetInGame::RedirectWifiSetting() const {
    // Only Android has an activity for the Wi-Fi settings screen
    // ("android.settings.WIFI_SETTINGS"); elsewhere there is nothing to open, which is logged like
    // any failure to open it.
    Orin::Core::OrinLog::Log("no Wi-Fi settings screen on this platform");
}

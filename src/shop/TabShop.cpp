#include "shop/TabShop.h"

#include "analytics/FirebaseLogEvent.h"

namespace {

void ReportImpression() {
    FirebaseLogEvent::LogEventShowPositionVideoImpression(
        FirebaseLogEvent::PositionShownVideo::Shop);
}

}  // namespace

void TabShop::OnShown() {
    ReportImpression();
    isLogEvent_ = true;
}

void TabShop::OnClickTab() {
    if (isLogEvent_) return;
    ReportImpression();
    isLogEvent_ = true;
}

void TabShop::OnLeftShop() {
    isLogEvent_ = false;
}

#include "platform/services/LocalAdNetworkHeadlessOverlay.h"

#include <utility>

void LocalAdNetworkHeadlessOverlay::Present(std::shared_ptr<IAdOverlaySession> session) {
    // A new ad covers the previous one, which the player can no longer reach.
    if (current_) current_->Close();
    current_ = std::move(session);
    ++presented_;
    Apply();
}

void LocalAdNetworkHeadlessOverlay::Apply() {
    switch (policy_) {
        case Policy::Wait:
            break;
        case Policy::CloseNow:
            CloseNow();
            break;
        case Policy::WatchToEnd:
            WatchToEnd();
            break;
    }
}

void LocalAdNetworkHeadlessOverlay::CloseNow() {
    if (!current_) return;
    std::shared_ptr<IAdOverlaySession> session = std::move(current_);
    session->Close();
}

void LocalAdNetworkHeadlessOverlay::WatchToEnd() {
    if (!current_) return;
    std::shared_ptr<IAdOverlaySession> session = std::move(current_);
    if (session->AdKind() == IAdOverlaySession::Kind::Rewarded) session->ReachedEnd();
    session->Close();
}

void LocalAdNetworkHeadlessOverlay::ShowBanner(const std::string& adUnitId, bool,
                                               std::function<void()> onTap) {
    bannerVisible_ = true;
    bannerUnitId_ = adUnitId;
    bannerTap_ = std::move(onTap);
}

void LocalAdNetworkHeadlessOverlay::HideBanner() {
    bannerVisible_ = false;
    bannerTap_ = nullptr;
}

void LocalAdNetworkHeadlessOverlay::TapBanner() {
    if (bannerVisible_ && bannerTap_) bannerTap_();
}

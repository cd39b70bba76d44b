#include "app/AdOverlayView.h"

#include <algorithm>

void AdOverlayView::Present(std::shared_ptr<IAdOverlaySession> session) {
    session_ = std::move(session);
    shownFor_ = 0;
    endReached_ = false;
}

void AdOverlayView::ShowBanner(const std::string&, bool testAd, std::function<void()> onTap) {
    bannerVisible_ = true;
    bannerTest_ = testAd;
    bannerTap_ = std::move(onTap);
}

void AdOverlayView::HideBanner() {
    bannerVisible_ = false;
    bannerTap_ = {};
}

IAdOverlaySession* AdOverlayView::Current() const {
    return session_ && !session_->Closed() ? session_.get() : nullptr;
}

void AdOverlayView::Advance(float seconds) {
    IAdOverlaySession* ad = Current();
    if (!ad) return;
    shownFor_ += std::max(seconds, 0.0f);
    if (ad->AdKind() == IAdOverlaySession::Kind::Rewarded && !endReached_ &&
        shownFor_ >= ad->Seconds()) {
        endReached_ = true;
        ad->ReachedEnd();
    }
}

float AdOverlayView::Remaining() const {
    const IAdOverlaySession* ad = Current();
    return ad ? std::max(ad->Seconds() - shownFor_, 0.0f) : 0.0f;
}

bool AdOverlayView::CanClose() const {
    const IAdOverlaySession* ad = Current();
    if (!ad) return false;
    return ad->AdKind() == IAdOverlaySession::Kind::Rewarded || shownFor_ >= ad->Seconds();
}

void AdOverlayView::CloseCurrent() {
    if (!CanClose()) return;
    // Keep the session alive through the call: closing may present the next ad.
    const std::shared_ptr<IAdOverlaySession> closing = session_;
    closing->Close();
}

void AdOverlayView::TapBanner() {
    if (bannerVisible_ && bannerTap_) {
        const auto tap = bannerTap_;
        tap();
    }
}

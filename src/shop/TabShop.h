// The analytics of one shop visit: the shop video's impression is reported once per visit,
// whether the shop opened on a tab or a tab was tapped first.
#pragma once

#include "engine/Component.h"

class TabShop : public Component {
public:
    // The shop came up.
    void OnShown();
    // A tap on the tube or the theme tab.
    void OnClickTab();
    // The player left the shop for the play screen.
    void OnLeftShop();

    bool isLogEvent() const { return isLogEvent_; }

private:
    bool isLogEvent_ = false;
};

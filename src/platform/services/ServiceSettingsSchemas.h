// The checks for the outside services' settings files: ad units and the local ad network
// (ads.json), and where remote tuning comes from (remote_config_settings.json).
#pragma once

#include "engine/DataSchema.h"

class ServiceSettingsSchemas {
public:
    static const DataSchema& Ads();
    static const DataSchema& RemoteConfigSettings();
};

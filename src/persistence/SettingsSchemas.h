// The checks for the persistence layer's settings files: the player record's storage settings
// and default record (player_data_object.json), the save cipher's salt (save_settings.json) and
// the application's identity (app.json).
#pragma once

#include "engine/DataSchema.h"

class SettingsSchemas {
public:
    // The default record's skin and theme ids index catalogues this layer does not know: the
    // caller passes their sizes.
    static DataSchema PlayerDataObject(int tubeSkinCount, int themeCount);
    static const DataSchema& SaveSettings();
    static const DataSchema& App();
};

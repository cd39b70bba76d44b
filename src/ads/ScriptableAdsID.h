// The ads settings asset: test mode and the ad unit ids, bound into the container for the ad front.
#pragma once

#include <filesystem>

#include "ads/IDAds.h"

class DIContainer;

class ScriptableAdsID {
public:
    // The settings record the ad manager receives.
    struct IdAds {
        bool isTestAds = false;
        IDAds idAdmob1;  // the ids the game uses
        IDAds idAdmob2;  // a second set that no flow reads
    };

    ScriptableAdsID() = default;
    explicit ScriptableAdsID(IdAds settings) : _idAdsSettings(std::move(settings)) {}

    // Reads the "isTestAds", "idAdmob1" and "idAdmob2" entries of the ads settings file; a
    // missing file or entry keeps the defaults above; a file that is not JSON, or a value of the
    // wrong type, throws naming the file.
    static ScriptableAdsID Load(const std::filesystem::path& file);

    const IdAds& Settings() const { return _idAdsSettings; }

    // Binds the record for injection unless the container has one already.
    void InstallBindings(DIContainer& container) const;

private:
    IdAds _idAdsSettings;
};

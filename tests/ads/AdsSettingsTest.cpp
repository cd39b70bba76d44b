// The ads settings record read from its file: the game's own file, missing entries, bad files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "ads/ScriptableAdsID.h"

namespace {

TEST(AdsSettingsTest, ReadsTheGameFile) {
    const auto ids =
        ScriptableAdsID::Load(std::filesystem::path(WS_SOURCE_DIR) / "data/ads.json").Settings();
    for (const IDAds* set : {&ids.idAdmob1, &ids.idAdmob2}) {
        EXPECT_FALSE(set->IdBanner.empty());
        EXPECT_FALSE(set->IdInter.empty());
        EXPECT_FALSE(set->IdVideo.empty());
    }
    EXPECT_NE(ids.idAdmob1, ids.idAdmob2);
}

TEST(AdsSettingsTest, KeepsDefaultsForWhatIsMissingAndRejectsBadFilesNamingThem) {
    const auto path = std::filesystem::temp_directory_path() / "ads-settings-test.json";
    std::ofstream(path) << R"({"idAdmob1": {"IdVideo": "v"}})";
    const auto partial = ScriptableAdsID::Load(path).Settings();
    EXPECT_FALSE(partial.isTestAds);
    EXPECT_EQ(partial.idAdmob1, (IDAds{"", "", "", "v"}));
    EXPECT_FALSE(ScriptableAdsID::Load("/nonexistent/ads.json").Settings().isTestAds);

    for (const char* bad : {"{ not json", "[]", R"({"isTestAds": "yes"})", R"({"idAdmob1": "ids"})",
                            R"({"idAdmob2": {"IdInter": 5}})"}) {
        std::ofstream(path) << bad;
        try {
            ScriptableAdsID::Load(path);
            ADD_FAILURE() << "accepted " << bad;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(path.string()), std::string::npos) << e.what();
        }
    }
    std::filesystem::remove(path);
}

}  // namespace

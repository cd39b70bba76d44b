#include "platform/services/ServiceSettingsSchemas.h"

#include <cstdint>
#include <limits>
#include <string>

namespace {

DataRule AdUnitId() {
    return DataRule::Text(1, 128);
}

}  // namespace

const DataSchema& ServiceSettingsSchemas::Ads() {
    static const DataSchema schema{
        {"isTestAds", DataRule::Boolean()},
        {"idAdmob1", DataRule::Object()},
        {"idAdmob1.IdApp", AdUnitId()},
        {"idAdmob1.IdBanner", AdUnitId()},
        {"idAdmob1.IdInter", AdUnitId()},
        {"idAdmob1.IdVideo", AdUnitId()},
        {"idAdmob2", DataRule::Object()},
        {"idAdmob2.IdApp", AdUnitId()},
        {"idAdmob2.IdBanner", AdUnitId()},
        {"idAdmob2.IdInter", AdUnitId()},
        {"idAdmob2.IdVideo", AdUnitId()},
        {"localNetwork", DataRule::Object()},
        {"localNetwork.testIds", DataRule::Object()},
        {"localNetwork.testIds.IdApp", AdUnitId()},
        {"localNetwork.testIds.IdBanner", AdUnitId()},
        {"localNetwork.testIds.IdInter", AdUnitId()},
        {"localNetwork.testIds.IdVideo", AdUnitId()},
        {"localNetwork.initDelaySeconds", DataRule::Number(0, 300)},
        {"localNetwork.loadDelaySeconds", DataRule::Number(0, 300)},
        {"localNetwork.fillRate", DataRule::Number(0, 1)},
        {"localNetwork.seed",
         DataRule::Integer(0, std::numeric_limits<std::uint32_t>::max()).Optional().OrNull()},
        {"localNetwork.interstitialClosableAfterSeconds", DataRule::Number(0, 60)},
        {"localNetwork.rewardedSeconds", DataRule::Number(1, 120)},
        {"reachability", DataRule::OneOf({"auto", "offline", "lan", "carrier"})},
    };
    return schema;
}

const DataSchema& ServiceSettingsSchemas::RemoteConfigSettings() {
    static const DataSchema schema{
        {"url", DataRule::Text(8, 2048).Where("must start with file://, http:// or https://",
                                              [](const nlohmann::json& value) {
                                                  const auto& url =
                                                      value.get_ref<const std::string&>();
                                                  return url.starts_with("file://") ||
                                                         url.starts_with("http://") ||
                                                         url.starts_with("https://");
                                              })},
        {"caCertificateFile", DataRule::Text(1, 4096).Optional()},
        {"connectTimeoutSeconds", DataRule::Number(0.1, 60)},
        {"readTimeoutSeconds", DataRule::Number(0.1, 120)},
        {"overallTimeoutSeconds", DataRule::Number(0.1, 3600).Optional()},
        {"maxBodyBytes", DataRule::Integer(1, 1LL << 30).Optional()},
    };
    return schema;
}

#include "platform/services/LocalAdNetworkSettings.h"

#include <fstream>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

namespace {

[[noreturn]] void Fail(const std::filesystem::path& file, const std::string& what) {
    throw std::runtime_error("ads settings " + file.string() + ": " + what);
}

template <typename T>
void ReadNumber(const std::filesystem::path& file, const nlohmann::json& object, const char* key,
                T& into, double low, double high) {
    auto it = object.find(key);
    if (it == object.end()) return;
    if (!it->is_number()) Fail(file, std::string("\"") + key + "\" must be a number");
    const double value = it->get<double>();
    if (value < low || value > high) Fail(file, std::string("\"") + key + "\" out of range");
    into = static_cast<T>(value);
}

void ReadText(const nlohmann::json& object, const char* key, std::string& into) {
    auto it = object.find(key);
    if (it != object.end() && it->is_string()) into = it->get<std::string>();
}

}  // namespace

LocalAdNetworkSettings LocalAdNetworkSettings::Load(const std::filesystem::path& file) {
    LocalAdNetworkSettings settings;
    std::ifstream in(file);
    if (!in) return settings;
    const nlohmann::json root = nlohmann::json::parse(in, nullptr, false);
    if (root.is_discarded() || !root.is_object()) Fail(file, "not a JSON object");
    auto it = root.find("localNetwork");
    if (it == root.end()) return settings;
    if (!it->is_object()) Fail(file, "\"localNetwork\" must be an object");
    const nlohmann::json& local = *it;
    if (auto ids = local.find("testIds"); ids != local.end() && ids->is_object()) {
        ReadText(*ids, "IdApp", settings.testIds.IdApp);
        ReadText(*ids, "IdBanner", settings.testIds.IdBanner);
        ReadText(*ids, "IdInter", settings.testIds.IdInter);
        ReadText(*ids, "IdVideo", settings.testIds.IdVideo);
    }
    constexpr double kDay = 86400;
    ReadNumber(file, local, "initDelaySeconds", settings.initDelaySeconds, 0, kDay);
    ReadNumber(file, local, "loadDelaySeconds", settings.loadDelaySeconds, 0, kDay);
    ReadNumber(file, local, "fillRate", settings.fillRate, 0, 1);
    ReadNumber(file, local, "interstitialClosableAfterSeconds",
               settings.interstitialClosableAfterSeconds, 0, kDay);
    ReadNumber(file, local, "rewardedSeconds", settings.rewardedSeconds, 0, kDay);
    if (auto seed = local.find("seed"); seed != local.end() && !seed->is_null()) {
        if (!seed->is_number_unsigned()) Fail(file, "\"seed\" must be a non-negative integer");
        settings.seed = seed->get<std::uint32_t>();
    }
    return settings;
}

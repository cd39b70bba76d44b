#include "ads/ScriptableAdsID.h"

#include <fstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "ads/DIContainer.h"

namespace {

void ReadText(const nlohmann::json& object, const char* key, std::string& into) {
    auto it = object.find(key);
    if (it != object.end() && it->is_string()) into = it->get<std::string>();
}

IDAds ReadIds(const nlohmann::json& root, const char* key) {
    IDAds ids;
    auto it = root.find(key);
    if (it == root.end() || !it->is_object()) return ids;
    ReadText(*it, "IdApp", ids.IdApp);
    ReadText(*it, "IdBanner", ids.IdBanner);
    ReadText(*it, "IdInter", ids.IdInter);
    ReadText(*it, "IdVideo", ids.IdVideo);
    return ids;
}

}  // namespace

ScriptableAdsID ScriptableAdsID::Load(const std::filesystem::path& file) {
    IdAds settings;
    std::ifstream in(file);
    if (!in) return ScriptableAdsID(settings);
    nlohmann::json root = nlohmann::json::parse(in, nullptr, false);
    if (root.is_discarded() || !root.is_object())
        throw std::runtime_error("ads settings " + file.string() + ": not a JSON object");
    if (auto it = root.find("isTestAds"); it != root.end() && it->is_boolean())
        settings.isTestAds = it->get<bool>();
    settings.idAdmob1 = ReadIds(root, "idAdmob1");
    settings.idAdmob2 = ReadIds(root, "idAdmob2");
    return ScriptableAdsID(std::move(settings));
}

void ScriptableAdsID::InstallBindings(DIContainer& container) const {
    if (container.HasBinding<IdAds>()) return;
    container.BindInstance(std::make_shared<IdAds>(_idAdsSettings));
}

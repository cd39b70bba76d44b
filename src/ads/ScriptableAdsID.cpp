#include "ads/ScriptableAdsID.h"

#include <fstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "ads/DIContainer.h"

namespace {

[[noreturn]] void Fail(const std::filesystem::path& file, const std::string& what) {
    throw std::runtime_error("ads settings " + file.string() + ": " + what);
}

void ReadText(const std::filesystem::path& file, const nlohmann::json& object, const char* key,
              std::string& into) {
    auto it = object.find(key);
    if (it == object.end()) return;
    if (!it->is_string()) Fail(file, std::string("\"") + key + "\" must be text");
    into = it->get<std::string>();
}

IDAds ReadIds(const std::filesystem::path& file, const nlohmann::json& root, const char* key) {
    IDAds ids;
    auto it = root.find(key);
    if (it == root.end()) return ids;
    if (!it->is_object()) Fail(file, std::string("\"") + key + "\" must be an object");
    ReadText(file, *it, "IdApp", ids.IdApp);
    ReadText(file, *it, "IdBanner", ids.IdBanner);
    ReadText(file, *it, "IdInter", ids.IdInter);
    ReadText(file, *it, "IdVideo", ids.IdVideo);
    return ids;
}

}  // namespace

ScriptableAdsID ScriptableAdsID::Load(const std::filesystem::path& file) {
    IdAds settings;
    std::ifstream in(file);
    if (!in) return ScriptableAdsID(settings);
    nlohmann::json root = nlohmann::json::parse(in, nullptr, false);
    if (root.is_discarded() || !root.is_object()) Fail(file, "not a JSON object");
    if (auto it = root.find("isTestAds"); it != root.end()) {
        if (!it->is_boolean()) Fail(file, "\"isTestAds\" must be true or false");
        settings.isTestAds = it->get<bool>();
    }
    settings.idAdmob1 = ReadIds(file, root, "idAdmob1");
    settings.idAdmob2 = ReadIds(file, root, "idAdmob2");
    return ScriptableAdsID(std::move(settings));
}

void ScriptableAdsID::InstallBindings(DIContainer& container) const {
    if (container.HasBinding<IdAds>()) return;
    container.BindInstance(std::make_shared<IdAds>(_idAdsSettings));
}

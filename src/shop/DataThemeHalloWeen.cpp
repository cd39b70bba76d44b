#include "shop/DataThemeHalloWeen.h"

#include <nlohmann/json.hpp>

#include "engine/AssetPath.h"

const DataSchema& DataThemeHalloWeen::Schema() {
    static const DataSchema schema{
        {"timeDelayLoadingADs", DataRule::Integer(1, 60)},
        {"listDataThemeHalloweens", DataRule::List(ComboCount, ComboCount)},
        {"listDataThemeHalloweens[].spirteTube", DataRule::Text(1, 64)},
        {"listDataThemeHalloweens[].spriteBg", DataRule::Text(1, 64)},
        {"listDataThemeHalloweens[].sizeTube", DataRule::List(2, 2)},
        // Canvas pixels on the popup's card, which is about 900 wide.
        {"listDataThemeHalloweens[].sizeTube[]", DataRule::Number(20, 600)},
        {"listDataThemeHalloweens[].nameTube", DataRule::Text(1, 64)},
        {"listDataThemeHalloweens[].nameBg", DataRule::Text(1, 64)},
    };
    return schema;
}

DataThemeHalloWeen DataThemeHalloWeen::FromJson(const nlohmann::json& doc) {
    Validate(doc, Schema(), DataFileName);
    DataThemeHalloWeen data;
    data.timeDelayLoadingADs = doc.at("timeDelayLoadingADs").get<std::int32_t>();
    for (const auto& item : doc.at("listDataThemeHalloweens")) {
        ChildDataThemeHalloween child;
        child.spirteTube = item.at("spirteTube").get<std::string>();
        child.spriteBg = item.at("spriteBg").get<std::string>();
        child.sizeTube = {item.at("sizeTube")[0].get<float>(), item.at("sizeTube")[1].get<float>()};
        child.nameTube = item.at("nameTube").get<std::string>();
        child.nameBg = item.at("nameBg").get<std::string>();
        data.listDataThemeHalloweens.push_back(std::move(child));
    }
    return data;
}

DataThemeHalloWeen DataThemeHalloWeen::Read(const std::filesystem::path& file) {
    return FromJson(Schema().ReadFile(file));
}

DataThemeHalloWeen DataThemeHalloWeen::ReadFromAssets() {
    return Read(AssetPath(DataFileName));
}

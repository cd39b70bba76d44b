#include "engine/TextCatalog.h"

#include "engine/AssetPath.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>

TextCatalog TextCatalog::Read(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) throw std::runtime_error(file.string() + ": cannot read the texts");
    nlohmann::json document;
    try {
        document = nlohmann::json::parse(in);
    } catch (const nlohmann::json::parse_error& error) {
        throw std::runtime_error(file.string() + ": not valid JSON: " + error.what());
    }
    if (!document.is_object())
        throw std::runtime_error(file.string() + ": must be one JSON object of text id -> text");
    TextCatalog catalog;
    catalog.file_ = file;
    for (const auto& [id, text] : document.items()) {
        if (!text.is_string())
            throw std::runtime_error(file.string() + ": text \"" + id +
                                     "\" must be a string, not " + text.type_name());
        catalog.texts_.emplace(id, text.get<std::string>());
    }
    return catalog;
}

bool TextCatalog::Contains(std::string_view id) const {
    return texts_.find(id) != texts_.end();
}

const std::string& TextCatalog::Get(std::string_view id) const {
    const auto it = texts_.find(id);
    if (it == texts_.end())
        throw std::out_of_range(file_.string() + ": no text \"" + std::string(id) + "\"");
    return it->second;
}

TextCatalog TextCatalog::ReadFromAssets() {
    return Read(AssetPath(FileName));
}

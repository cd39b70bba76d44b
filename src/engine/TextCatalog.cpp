#include "engine/TextCatalog.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/AssetPath.h"

TextCatalog TextCatalog::Read(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) throw std::runtime_error(file.string() + ": cannot be read");
    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(in);
    } catch (const nlohmann::json::exception& e) {
        throw std::runtime_error(file.string() + ": " + e.what());
    }
    if (!doc.is_object())
        throw std::runtime_error(file.string() + ": must be one object of text id -> text");
    TextCatalog catalog;
    catalog.file_ = file;
    for (const auto& [id, text] : doc.items()) {
        if (!text.is_string())
            throw std::runtime_error(file.string() + ": \"" + id + "\" must be a text");
        catalog.texts_.emplace(id, text.get<std::string>());
    }
    return catalog;
}

TextCatalog TextCatalog::ReadFromAssets() {
    return Read(AssetPath(FileName));
}

const std::string& TextCatalog::Get(const std::string& id) const {
    const auto found = texts_.find(id);
    if (found == texts_.end())
        throw std::runtime_error(file_.string() + ": no text \"" + id + "\"");
    return found->second;
}

// The texts a player reads, by text id, from the designer's text file (data/texts.json): one flat
// JSON object of id -> text. Code names the id; the words live in the file.
#pragma once

#include <filesystem>
#include <map>
#include <string>

class TextCatalog {
public:
    static constexpr const char* FileName = "texts.json";

    // Throws std::runtime_error naming the file when it cannot be read or is not one flat object
    // whose every value is a text.
    static TextCatalog Read(const std::filesystem::path& file);
    static TextCatalog ReadFromAssets();

    bool Has(const std::string& id) const { return texts_.contains(id); }
    // Throws std::runtime_error naming the file and the id when the file has no such text.
    const std::string& Get(const std::string& id) const;

private:
    std::filesystem::path file_;
    std::map<std::string, std::string> texts_;
};

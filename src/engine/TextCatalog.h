// The texts a player reads, by text id, from the designer's text file (data/texts.json).
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>

// The file is one flat JSON object of text id -> text. Reading checks the whole file; asking
// for an id it lacks is an error naming the file and the id, so a missing text is found when
// the screen that shows it is built, not when the player should be reading it.
class TextCatalog {
public:
    static constexpr std::string_view FileName = "texts.json";

    // std::runtime_error naming the file when it cannot be read, is not JSON, is not an object
    // or holds a text that is not a string.
    static TextCatalog Read(const std::filesystem::path& file);
    // The game's own file, in the assets folder.
    static TextCatalog ReadFromAssets();

    bool Contains(std::string_view id) const;
    bool Has(std::string_view id) const { return Contains(id); }
    // std::out_of_range naming the file and the id when there is no such text.
    const std::string& Get(std::string_view id) const;

    const std::filesystem::path& File() const { return file_; }

private:
    std::filesystem::path file_;
    std::map<std::string, std::string, std::less<>> texts_;
};

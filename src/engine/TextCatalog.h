// The texts a player reads, by text id, in the player's language: English from the designer's
// text file (data/texts.json), each other language from its own file beside it
// (data/texts.<code>.json: data/ stays one flat folder, which every copy of it keeps).
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/Languages.h"

// A file is one flat JSON object of text id -> text. A text is a string, or, where it counts
// something, an object of its plural forms by CLDR category ({"one": "…", "other": "…"}, with
// "other" always there). Texts name their placeholders in braces: "{pours} pours".
//
// A translation may only hold ids the English file has, only the placeholders the English text
// has, and only the plural categories of its language; breaking any of these refuses the file.
// An id it lacks falls back to the English text, with one warning for the file. Asking for an id
// the catalogue lacks is an error naming the file and the id, so a missing text is found when
// the screen that shows it is built, not when the player should be reading it.
class TextCatalog {
public:
    static constexpr std::string_view FileName = "texts.json";
    using Args = std::initializer_list<std::pair<std::string_view, std::string>>;

    // English alone. std::runtime_error naming the file when it cannot be read, is not JSON, is
    // not an object or holds a text of the wrong shape.
    static TextCatalog Read(const std::filesystem::path& file);
    // English with a translation over it; the same errors for either file, and the rules above.
    static TextCatalog Read(const std::filesystem::path& source,
                            const std::filesystem::path& translation, const Language& language);
    // The game's own files, in the assets folder: the run's language, or the one named.
    static TextCatalog ReadFromAssets();
    static TextCatalog ReadFromAssets(const Language& language);
    // Where a language's file lives under a data folder (English: the source file).
    static std::filesystem::path FileOf(const std::filesystem::path& folder,
                                        const Language& language);

    // A language's name in its own words ("language.name" of its file), as the language row
    // offers it; the code when the file cannot say.
    static std::string NameOf(const Language& language);

    // The language the run's screens are built in (English until the start sets one).
    static const Language& RunLanguage();
    static void SetRunLanguage(const Language& language);

    bool Contains(std::string_view id) const;
    bool Has(std::string_view id) const { return Contains(id); }
    // The text as written; a counting text gives its "other" form. std::out_of_range naming the
    // file and the id when there is no such text.
    const std::string& Get(std::string_view id) const;
    // The text with its placeholders filled; one without a value stays as written.
    std::string Format(std::string_view id, Args args) const;
    // The form for `count` by the language's plural rule, filled as Format does.
    std::string Plural(std::string_view id, std::int64_t count, Args args) const;

    const Language& GetLanguage() const { return *language_; }
    const std::filesystem::path& File() const { return file_; }
    // Every id, in order; and those the translation lacked, now English.
    std::vector<std::string> Ids() const;
    const std::vector<std::string>& FellBack() const { return fellBack_; }
    // Every form of one text (one for a plain text), for checks that must see them all.
    std::vector<std::string> Forms(std::string_view id) const;

    // The placeholder names in a text, in order of first appearance.
    static std::vector<std::string> Placeholders(std::string_view text);
    static std::string Fill(std::string text, Args args);

private:
    struct Entry {
        bool counts = false;   // written as plural forms
        bool english = false;  // a translation's fallback: English's plural rule picks the form
        std::array<std::optional<std::string>, 6> forms;  // by PluralCategory; Other always set
    };

    using Entries = std::map<std::string, Entry, std::less<>>;

    static void ReadEntries(const std::filesystem::path& file, const nlohmann::json& document,
                            const Language& language, Entries& out);
    const Entry& Find(std::string_view id) const;

    std::filesystem::path file_;
    const Language* language_ = nullptr;
    Entries texts_;
    std::vector<std::string> fellBack_;
};

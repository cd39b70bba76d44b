// The languages the game speaks: their codes, their own names, and their CLDR plural rules.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

// The CLDR cardinal plural categories.
enum class PluralCategory : std::uint8_t { Zero, One, Two, Few, Many, Other };

struct Language {
    std::string_view code;  // BCP 47, as the text files are named: "en", "pt-BR", "zh-Hans"
    // The categories the language has, as a bit per PluralCategory.
    std::uint8_t categories = 0;
    // The category of a whole count (the game counts pours, undos and coins, never fractions).
    PluralCategory (*rule)(std::uint64_t count) = nullptr;
    // Ideographs and kana: lines may break between most characters, not only at spaces.
    bool breaksBetweenCharacters = false;

    bool Has(PluralCategory category) const {
        return (categories >> static_cast<unsigned>(category)) & 1U;
    }
    PluralCategory CategoryOf(std::int64_t count) const;
};

class Languages {
public:
    static constexpr std::string_view Source = "en";

    // Every language, English first, in the order the language row cycles through them.
    static std::span<const Language> All();
    // The language of exactly this code, else null.
    static const Language* Find(std::string_view code);
    // The language an outside tag names ("pt_BR.UTF-8", "de-AT", "zh_CN", "ja"), else null:
    // the region or script picks between variants where the game has them, else is ignored.
    static const Language* Match(std::string_view tag);
    // The first of a preference list (as LANGUAGE's "de:fr" or the browser's list) that the
    // game speaks.
    static const Language* FirstMatch(std::span<const std::string> tags);
    // The language the desktop asks for: LANGUAGE (a colon list), else LC_ALL, LC_MESSAGES,
    // LANG, as gettext reads them (LANGUAGE counts only when the locale is not "C"); English
    // when none of them names a language the game speaks. `get` reads one variable.
    static const Language& FromEnvironment(std::optional<std::string> (*get)(const char* name));
    static const Language& FromEnvironment();

    static std::string_view Name(PluralCategory category);
    static std::optional<PluralCategory> CategoryNamed(std::string_view name);
};

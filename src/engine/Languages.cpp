#include "engine/Languages.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <vector>

namespace {

using P = PluralCategory;

constexpr std::uint8_t Bits(std::initializer_list<P> categories) {
    std::uint8_t bits = 0;
    for (const P c : categories)
        bits = static_cast<std::uint8_t>(bits | 1U << static_cast<unsigned>(c));
    return bits;
}

// The rules are CLDR's cardinal rules with v = 0 (no visible fraction digits) and e = 0.
// "many" of the Romance languages is for whole millions ("1 000 000 de monedas").
bool WholeMillions(std::uint64_t i) {
    return i != 0 && i % 1000000 == 0;
}

P OneOther(std::uint64_t i) {
    return i == 1 ? P::One : P::Other;
}
P OnlyOther(std::uint64_t) {
    return P::Other;
}
P SpanishItalian(std::uint64_t i) {
    if (i == 1) return P::One;
    return WholeMillions(i) ? P::Many : P::Other;
}
// French and Portuguese count 0 with 1: "0 coup", "0 jogada".
P FrenchPortuguese(std::uint64_t i) {
    if (i <= 1) return P::One;
    return WholeMillions(i) ? P::Many : P::Other;
}
P Russian(std::uint64_t i) {
    const std::uint64_t d = i % 10, h = i % 100;
    if (d == 1 && h != 11) return P::One;
    if (d >= 2 && d <= 4 && (h < 12 || h > 14)) return P::Few;
    return P::Many;
}

constexpr std::uint8_t kOneOther = Bits({P::One, P::Other});
constexpr std::uint8_t kOneManyOther = Bits({P::One, P::Many, P::Other});
constexpr std::uint8_t kOther = Bits({P::Other});

// Russian keeps "other" for fractions, which the game never shows but a file may spell.
constexpr std::array<Language, 10> kLanguages{{
    {"en", kOneOther, OneOther, false},
    {"es", kOneManyOther, SpanishItalian, false},
    {"fr", kOneManyOther, FrenchPortuguese, false},
    {"de", kOneOther, OneOther, false},
    {"it", kOneManyOther, SpanishItalian, false},
    {"pt-BR", kOneManyOther, FrenchPortuguese, false},
    {"ru", Bits({P::One, P::Few, P::Many, P::Other}), Russian, false},
    {"tr", kOneOther, OneOther, false},
    {"ja", kOther, OnlyOther, true},
    {"zh-Hans", kOther, OnlyOther, true},
}};

std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::optional<std::string> ReadEnvironment(const char* name) {
    const char* value = std::getenv(name);
    if (!value || !*value) return std::nullopt;
    return std::string(value);
}

}  // namespace

PluralCategory Language::CategoryOf(std::int64_t count) const {
    const std::uint64_t magnitude = count < 0 ? static_cast<std::uint64_t>(-(count + 1)) + 1
                                              : static_cast<std::uint64_t>(count);
    return rule(magnitude);
}

std::span<const Language> Languages::All() {
    return kLanguages;
}

const Language* Languages::Find(std::string_view code) {
    for (const Language& language : kLanguages)
        if (language.code == code) return &language;
    return nullptr;
}

const Language* Languages::Match(std::string_view tag) {
    // "de_DE.UTF-8@euro": the encoding and the modifier say nothing of the language.
    tag = tag.substr(0, std::min(tag.find('.'), tag.find('@')));
    std::string lowered = Lower(tag);
    std::replace(lowered.begin(), lowered.end(), '_', '-');
    const std::string primary = lowered.substr(0, lowered.find('-'));
    if (primary.empty() || primary == "c" || primary == "posix") return nullptr;
    // Portuguese is written for Brazil, Chinese in simplified characters: the nearest we have
    // for every variant of either.
    if (primary == "pt") return Find("pt-BR");
    if (primary == "zh") return Find("zh-Hans");
    for (const Language& language : kLanguages)
        if (Lower(language.code) == primary) return &language;
    return nullptr;
}

const Language* Languages::FirstMatch(std::span<const std::string> tags) {
    for (const std::string& tag : tags)
        if (const Language* language = Match(tag)) return language;
    return nullptr;
}

const Language& Languages::FromEnvironment(std::optional<std::string> (*get)(const char* name)) {
    std::optional<std::string> locale;
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if ((locale = get(name))) break;
    // As gettext: a locale set to "C" turns the list off (a script's LC_ALL=C stays English).
    const bool plainC = locale && (*locale == "C" || *locale == "POSIX");
    if (const auto list = get("LANGUAGE"); list && !plainC) {
        std::vector<std::string> tags;
        for (std::size_t at = 0; at <= list->size();) {
            const std::size_t end = std::min(list->find(':', at), list->size());
            tags.push_back(list->substr(at, end - at));
            at = end + 1;
        }
        if (const Language* language = FirstMatch(tags)) return *language;
    }
    if (locale)
        if (const Language* language = Match(*locale)) return *language;
    return kLanguages.front();
}

const Language& Languages::FromEnvironment() {
    return FromEnvironment(&ReadEnvironment);
}

std::string_view Languages::Name(PluralCategory category) {
    static constexpr std::array<std::string_view, 6> names{"zero", "one",  "two",
                                                           "few",  "many", "other"};
    return names[static_cast<std::size_t>(category)];
}

std::optional<PluralCategory> Languages::CategoryNamed(std::string_view name) {
    for (unsigned i = 0; i < 6; ++i)
        if (Name(static_cast<PluralCategory>(i)) == name) return static_cast<PluralCategory>(i);
    return std::nullopt;
}

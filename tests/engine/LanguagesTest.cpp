// The languages' plural rules and how a system's locale or a browser's list picks one.
#include "engine/Languages.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

using P = PluralCategory;

// Each row looks a language up by its exact code and runs sample counts through its rule. A new
// language needs a row here and a new total in the size check below.
TEST(LanguagesTest, EachLanguageCountsByItsOwnRule) {
    struct Case {
        const char* code;
        std::map<std::int64_t, P> counts;
    };
    // Russian goes by the last digits: 21 and 101 are One, but 11 and 111 are Many; likewise 22 is
    // Few while 12 and 112 are Many. French takes 1000000 as Many but 1000001 as Other, so a rule
    // that only asked whether the count is large would not pass.
    const Case cases[] = {
        {"en", {{0, P::Other}, {1, P::One}, {2, P::Other}, {11, P::Other}, {21, P::Other}}},
        {"de", {{1, P::One}, {0, P::Other}, {1000000, P::Other}}},
        {"tr", {{1, P::One}, {2, P::Other}}},
        // French and Brazilian Portuguese put 0 with 1; the Romance "many" is whole millions.
        {"fr", {{0, P::One}, {1, P::One}, {2, P::Other}, {1000000, P::Many}, {1000001, P::Other}}},
        {"pt-BR", {{0, P::One}, {1, P::One}, {2, P::Other}, {2000000, P::Many}}},
        {"es", {{0, P::Other}, {1, P::One}, {5, P::Other}, {1000000, P::Many}}},
        {"it", {{0, P::Other}, {1, P::One}, {3000000, P::Many}}},
        {"ru",
         {{1, P::One},
          {21, P::One},
          {101, P::One},
          {11, P::Many},
          {2, P::Few},
          {4, P::Few},
          {22, P::Few},
          {12, P::Many},
          {14, P::Many},
          {5, P::Many},
          {0, P::Many},
          {111, P::Many},
          {112, P::Many},
          {1001, P::One}}},
        {"ja", {{0, P::Other}, {1, P::Other}, {2, P::Other}}},
        {"zh-Hans", {{1, P::Other}, {100, P::Other}}},
    };
    for (const Case& c : cases) {
        const Language* language = Languages::Find(c.code);
        ASSERT_NE(language, nullptr) << c.code;
        for (const auto& [count, category] : c.counts) {
            EXPECT_EQ(Languages::Name(language->CategoryOf(count)), Languages::Name(category))
                << c.code << " " << count;
            EXPECT_TRUE(language->Has(language->CategoryOf(count))) << c.code << " " << count;
        }
        // Other must exist even where no sample count reaches it, as in the Russian row; a text
        // catalog refuses plural forms without it.
        EXPECT_TRUE(language->Has(P::Other)) << c.code;
    }
    EXPECT_EQ(Languages::All().size(), 10u);
    EXPECT_EQ(Languages::All().front().code, "en");
}

TEST(LanguagesTest, OutsideTagsFindTheNearestLanguage) {
    // Match has to see past an encoding after a dot, a modifier after @, underscore or hyphen, and
    // letter case. A region with no entry of its own still lands on its language, so pt_PT gets
    // pt-BR and zh-TW gets zh-Hans.
    const std::pair<const char*, const char*> cases[] = {
        {"de_DE.UTF-8", "de"},
        {"de_AT@euro", "de"},
        {"pt_PT", "pt-BR"},
        {"pt-BR", "pt-BR"},
        {"zh_CN.GB2312", "zh-Hans"},
        {"zh-TW", "zh-Hans"},
        {"ja_JP.eucJP", "ja"},
        {"TR", "tr"},
        {"en-GB", "en"},
        {"ru", "ru"},
    };
    for (const auto& [tag, code] : cases) {
        const Language* language = Languages::Match(tag);
        ASSERT_NE(language, nullptr) << tag;
        EXPECT_EQ(language->code, code) << tag;
    }
    // No match is a null pointer, not English. C.UTF-8 is still the C locale once its encoding is
    // dropped.
    for (const char* tag : {"", "C", "POSIX", "C.UTF-8", "nl_NL", "x"})
        EXPECT_EQ(Languages::Match(tag), nullptr) << tag;
    // The list's order decides: both Dutch tags match nothing, then fr-CA gives fr before en is
    // reached.
    const std::vector<std::string> browser{"nl-NL", "nl", "fr-CA", "en"};
    EXPECT_EQ(Languages::FirstMatch(browser)->code, "fr");
}

// The variables as one test sets them, read in place of the process's.
std::map<std::string, std::string> variables;
std::optional<std::string> Lookup(const char* name) {
    const auto it = variables.find(name);
    if (it == variables.end()) return std::nullopt;
    return it->second;
}

TEST(LanguagesTest, TheDesktopLanguageFollowsGettextsOrder) {
    struct Case {
        std::map<std::string, std::string> set;
        const char* code;
    };
    // LC_ALL beats LC_MESSAGES, which beats LANG, and LANGUAGE goes ahead of LANG. With
    // LANGUAGE=nl:sv nothing in the list is known, so LANG decides; when nothing matches at all,
    // the result is English.
    const Case cases[] = {
        {{}, "en"},
        {{{"LANG", "ru_RU.UTF-8"}}, "ru"},
        {{{"LANG", "ru_RU.UTF-8"}, {"LC_MESSAGES", "it_IT.UTF-8"}}, "it"},
        {{{"LANG", "ru_RU.UTF-8"}, {"LC_MESSAGES", "it_IT"}, {"LC_ALL", "es_ES"}}, "es"},
        // LANGUAGE's list goes first, skipping what the game lacks.
        {{{"LANG", "ru_RU.UTF-8"}, {"LANGUAGE", "nl:ja:de"}}, "ja"},
        {{{"LANGUAGE", "tr"}}, "tr"},
        {{{"LANG", "de_DE.UTF-8"}, {"LANGUAGE", "nl:sv"}}, "de"},
        // A C locale switches the list off, as gettext does.
        {{{"LC_ALL", "C"}, {"LANGUAGE", "fr"}}, "en"},
        {{{"LANG", "nl_NL.UTF-8"}}, "en"},
    };
    for (const Case& c : cases) {
        // Replaces the whole map, so nothing from the previous row stays set.
        variables = c.set;
        EXPECT_EQ(Languages::FromEnvironment(&Lookup).code, c.code) << c.code;
    }
    variables.clear();
}

}  // namespace

// The player's texts by id: the shipped file, and the errors a broken file or a missing id give.
#include "engine/TextCatalog.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "framework/OrinLog.h"
#include "support/TempFolder.h"

namespace {

using TempFolder = testsupport::TempFolder;

// The exact wording is checked, so rewording either notice in the assets folder means changing
// this test too.
TEST(TextCatalogTest, TheShippedFileHoldsTheSaveNotices) {
    const TextCatalog texts =
        TextCatalog::Read(std::filesystem::path(WS_ASSETS_DIR) / TextCatalog::FileName);
    EXPECT_EQ(texts.Get("save_failed_storage_full"), "Progress cannot be saved: storage full");
    EXPECT_EQ(texts.Get("save_failed"), "Progress cannot be saved");
}

TEST(TextCatalogTest, AMissingTextNamesTheFileAndTheId) {
    TempFolder folder;
    const auto file = folder.path / "texts.json";
    // The temporary stream closes at the end of the statement, so the text is written out before
    // Read opens the file.
    std::ofstream(file) << R"({"hello": "Hello", "empty": ""})";
    const TextCatalog texts = TextCatalog::Read(file);
    EXPECT_EQ(texts.Get("hello"), "Hello");
    EXPECT_EQ(texts.Get("empty"), "");
    EXPECT_FALSE(texts.Contains("Hello"));
    try {
        texts.Get("goodbye");
        FAIL() << "found a text that is not there";
    } catch (const std::out_of_range& error) {
        EXPECT_NE(std::string(error.what()).find(file.string()), std::string::npos) << error.what();
        EXPECT_NE(std::string(error.what()).find("\"goodbye\""), std::string::npos) << error.what();
    }
}

TEST(TextCatalogTest, ABrokenFileIsRefusedWithItsNameAndTheCause) {
    struct Case {
        const char* what;
        const char* content;  // nullptr: no file at all
        const char* cause;
    };
    // An object under an id is taken as a set of plural forms, which is why the nested menu is
    // refused for its form "play" rather than for nesting. This Read is given no language and
    // checks the forms against English.
    const Case cases[] = {
        {"missing", nullptr, "cannot read"},
        {"not JSON", "{\"a\": ", "not valid JSON"},
        {"a list", "[\"a\", \"b\"]", "one JSON object"},
        {"a number for a text", "{\"a\": \"A\", \"b\": 3}", "text \"b\" must be a string"},
        {"a nested object", "{\"menu\": {\"play\": \"Play\"}}",
         "text \"menu\" has the plural form \"play\", which en does not have"},
        {"plural forms without other", "{\"n\": {\"one\": \"1 pour\"}}",
         "must have the plural form \"other\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new folder for each case, so the missing file cannot be one left by an earlier case.
        TempFolder folder;
        const auto file = folder.path / "texts.json";
        if (c.content) std::ofstream(file) << c.content;
        try {
            TextCatalog::Read(file);
            // ADD_FAILURE records the failure and goes on to the next case, where FAIL would leave
            // the test.
            ADD_FAILURE() << "read a broken file";
        } catch (const std::runtime_error& error) {
            // A file that cannot be loaded gives a runtime_error, while a missing id gives
            // out_of_range, which is a logic_error, so a handler for one does not catch the other.
            const std::string message = error.what();
            EXPECT_NE(message.find(file.string()), std::string::npos) << message;
            EXPECT_NE(message.find(c.cause), std::string::npos) << message;
        }
    }
}

// An English source with a counting text and placeholders, and a translation beside it.
class TranslationTest : public ::testing::Test {
protected:
    // Holds a text with a placeholder, one with plural forms and a plain one, which the rules
    // treat differently. The cases below depend on these ids and on the names level and n.
    static constexpr const char* English = R"({
        "title": "LEVEL {level}",
        "undos": {"one": "{n} undo left", "other": "{n} undos left"},
        "close": "CLOSE"
    })";

    // Opening the stream truncates the file, so cases that share a folder and a language code
    // overwrite the earlier content.
    std::filesystem::path Write(const std::string& name, const std::string& content) {
        const auto file = folder.path / name;
        std::ofstream(file) << content;
        return file;
    }
    // Both files are written before the catalog is read, as arguments are evaluated ahead of the
    // call. The code must be one that Languages::Find knows, since its result is dereferenced, and
    // it also names the file that the error messages quote.
    TextCatalog Read(const char* code, const std::string& translation) {
        return TextCatalog::Read(Write("texts.json", English),
                                 Write(code + std::string(".json"), translation),
                                 *Languages::Find(code));
    }

    TempFolder folder;
};

TEST_F(TranslationTest, CountsAndPlaceholdersFollowTheLanguage) {
    const TextCatalog ru = Read("ru", R"({
        "title": "УРОВЕНЬ {level}",
        "undos": {"one": "остался {n} ход назад", "few": "осталось {n} хода назад",
                  "many": "осталось {n} ходов назад", "other": "осталось {n} хода назад"},
        "close": "ЗАКРЫТЬ"
    })");
    EXPECT_EQ(ru.Format("title", {{"level", "12"}}), "УРОВЕНЬ 12");
    // The number picks the form and also fills {n}: 21 takes "one" just as 1 does, but 12 takes
    // "many" although it ends in 2, while 3 takes "few".
    const std::pair<int, const char*> counts[] = {{1, "остался 1 ход назад"},
                                                  {3, "осталось 3 хода назад"},
                                                  {5, "осталось 5 ходов назад"},
                                                  {21, "остался 21 ход назад"},
                                                  {12, "осталось 12 ходов назад"}};
    for (const auto& [n, text] : counts)
        EXPECT_EQ(ru.Plural("undos", n, {{"n", std::to_string(n)}}), text) << n;
    EXPECT_TRUE(ru.FellBack().empty());
    EXPECT_EQ(ru.GetLanguage().code, "ru");
    // A placeholder given no value stays visible rather than vanishing.
    EXPECT_EQ(ru.Format("title", {}), "УРОВЕНЬ {level}");
}

TEST_F(TranslationTest, AMissingTextFallsBackToEnglishWithOneWarning) {
    std::vector<std::string> warnings;
    // The warning is logged while the files are read, so the sink must be in place before Read. It
    // refers to the local vector and is taken off again before that vector goes out of scope.
    Orin::Core::OrinLog::SetSink([&warnings](Orin::Core::LogLevel level, std::string_view line) {
        if (level == Orin::Core::LogLevel::Warning) warnings.emplace_back(line);
    });
    const TextCatalog fr = Read("fr", R"({"close": "FERMER"})");
    Orin::Core::OrinLog::SetSink({});
    EXPECT_EQ(fr.Get("close"), "FERMER");
    EXPECT_EQ(fr.Format("title", {{"level", "3"}}), "LEVEL 3");
    // English's own rule picks the form: French would call 0 "one".
    EXPECT_EQ(fr.Plural("undos", 0, {{"n", "0"}}), "0 undos left");
    EXPECT_EQ(fr.Plural("undos", 1, {{"n", "1"}}), "1 undo left");
    EXPECT_EQ(fr.FellBack(), (std::vector<std::string>{"title", "undos"}));
    // One warning covers both ids. The test must stop here if there is none, because the next line
    // reads warnings[0].
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("title, undos"), std::string::npos) << warnings[0];
}

TEST_F(TranslationTest, AFileThatBreaksARuleIsRefused) {
    struct Case {
        const char* what;
        const char* code;
        const char* content;
        const char* cause;
    };
    // A translation may leave an id out, but may not add one. Placeholders are checked in each
    // form: the Turkish "one" is right, yet {m} in "other" has the file refused. Japanese has no
    // "one", so giving it is an error, and an English text without plural forms, such as close,
    // cannot gain them.
    const Case cases[] = {
        {"an unknown id", "de", R"({"titel": "LEVEL"})", "\"titel\" is not one of the English"},
        {"a placeholder English lacks", "de", R"({"title": "LEVEL {stufe}"})",
         "placeholder {stufe}"},
        {"a plural form the language lacks", "ja",
         R"({"undos": {"one": "残り{n}回", "other": "残り{n}回"}})",
         "plural form \"one\", which ja does not have"},
        {"Russian's few in German", "de", R"({"undos": {"one": "a", "few": "b", "other": "c"}})",
         "which de does not have"},
        {"a plural where English has none", "es",
         R"({"close": {"one": "CERRAR", "other": "CERRAR"}})", "which the English text does not"},
        {"a placeholder in one form only", "tr",
         R"({"undos": {"one": "{n} geri al", "other": "{m} geri al"}})", "placeholder {m}"},
        {"not an object", "it", R"(["CHIUDI"])", "one JSON object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            Read(c.code, c.content);
            ADD_FAILURE() << "read a broken translation";
        } catch (const std::runtime_error& error) {
            const std::string message = error.what();
            EXPECT_NE(message.find(std::string(c.code) + ".json"), std::string::npos) << message;
            EXPECT_NE(message.find(c.cause), std::string::npos) << message;
        }
    }
}

// Every shipped language reads cleanly, and each form of a counting text shows its count (a form
// that lost its placeholder would tell the player a wrong number).
TEST(TextCatalogTest, EveryShippedLanguageShowsTheCountInEveryForm) {
    const std::filesystem::path data(WS_ASSETS_DIR);
    const TextCatalog english = TextCatalog::Read(data / TextCatalog::FileName);
    for (const Language& language : Languages::All()) {
        SCOPED_TRACE(std::string(language.code));
        const TextCatalog texts = TextCatalog::Read(data / TextCatalog::FileName,
                                                    TextCatalog::FileOf(data, language), language);
        for (const std::string& id : english.Ids()) {
            // Texts with a single English form take no count and are skipped.
            if (english.Forms(id).size() < 2) continue;
            // The placeholder's name comes from the last English form, so a counting text must
            // have one there; front() needs a list that is not empty.
            const std::string counted = TextCatalog::Placeholders(english.Forms(id).back()).front();
            // The counts are spread to reach different forms: in Russian 1, 21 and 101 are "one",
            // 2, 3 and 22 are "few", and 0, 5, 11 and 25 are "many"; 1000000 is "many" in French,
            // Spanish and Italian.
            for (const int n : {0, 1, 2, 3, 5, 11, 21, 22, 25, 101, 1000000}) {
                const std::string text = texts.Plural(id, n, {{counted, std::to_string(n)}});
                EXPECT_NE(text.find(std::to_string(n)), std::string::npos) << id << ": " << text;
            }
        }
    }
}

}  // namespace

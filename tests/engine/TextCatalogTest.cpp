// The player's texts by id: the shipped file, and the errors a broken file or a missing id give.
#include "engine/TextCatalog.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "support/TempFolder.h"

namespace {

using TempFolder = testsupport::TempFolder;

TEST(TextCatalogTest, TheShippedFileHoldsTheSaveNotices) {
    const TextCatalog texts =
        TextCatalog::Read(std::filesystem::path(WS_ASSETS_DIR) / TextCatalog::FileName);
    EXPECT_EQ(texts.Get("save_failed_storage_full"), "progress cannot be saved: storage full");
    EXPECT_EQ(texts.Get("save_failed"), "progress cannot be saved");
}

TEST(TextCatalogTest, AMissingTextNamesTheFileAndTheId) {
    TempFolder folder;
    const auto file = folder.path / "texts.json";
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
    const Case cases[] = {
        {"missing", nullptr, "cannot read"},
        {"not JSON", "{\"a\": ", "not valid JSON"},
        {"a list", "[\"a\", \"b\"]", "one JSON object"},
        {"a number for a text", "{\"a\": \"A\", \"b\": 3}", "text \"b\" must be a string"},
        {"a nested object", "{\"menu\": {\"play\": \"Play\"}}", "text \"menu\" must be a string"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        const auto file = folder.path / "texts.json";
        if (c.content) std::ofstream(file) << c.content;
        try {
            TextCatalog::Read(file);
            ADD_FAILURE() << "read a broken file";
        } catch (const std::runtime_error& error) {
            const std::string message = error.what();
            EXPECT_NE(message.find(file.string()), std::string::npos) << message;
            EXPECT_NE(message.find(c.cause), std::string::npos) << message;
        }
    }
}

}  // namespace

// The player's texts by id: the designer's file is one flat object of texts; anything else, or an
// id the file lacks, is an error that names the file (and the id).
#include "engine/TextCatalog.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>

#include "support/TempFolder.h"

namespace {

std::string ErrorOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return "";
}

TEST(TextCatalog, ReadsEveryTextOfAFlatObject) {
    testsupport::TempFolder folder;
    const auto file = folder.path / "texts.json";
    std::ofstream(file) << R"({"win.title": "LEVEL COMPLETE", "play.videoSign": "\u25B6"})";
    const TextCatalog texts = TextCatalog::Read(file);
    EXPECT_EQ(texts.Get("win.title"), "LEVEL COMPLETE");
    EXPECT_EQ(texts.Get("play.videoSign"), "\xE2\x96\xB6");
    EXPECT_FALSE(texts.Has("win.next"));
    const std::string missing = ErrorOf([&] { texts.Get("win.next"); });
    EXPECT_NE(missing.find(file.string()), std::string::npos) << missing;
    EXPECT_NE(missing.find("win.next"), std::string::npos) << missing;
}

struct BadFile {
    const char* name;
    const char* content;  // none: no file at all
    const char* names;    // what the message must also name
};

class TextCatalogBadFile : public ::testing::TestWithParam<BadFile> {};

TEST_P(TextCatalogBadFile, IsRefusedNamingTheFile) {
    testsupport::TempFolder folder;
    const auto file = folder.path / "texts.json";
    if (GetParam().content) std::ofstream(file) << GetParam().content;
    const std::string error = ErrorOf([&] { TextCatalog::Read(file); });
    ASSERT_FALSE(error.empty()) << "accepted";
    EXPECT_NE(error.find(file.string()), std::string::npos) << error;
    EXPECT_NE(error.find(GetParam().names), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(
    Files, TextCatalogBadFile,
    ::testing::Values(BadFile{"Missing", nullptr, "cannot be read"},
                      BadFile{"NotJson", "{\"a\": ", ""},
                      BadFile{"NotAnObject", "[\"RESET\"]", "object"},
                      BadFile{"NumberText", R"({"play.undo": 3})", "play.undo"},
                      BadFile{"NestedText", R"({"play": {"undo": "UNDO"}})", "play"}),
    [](const auto& param) { return std::string(param.param.name); });

}  // namespace

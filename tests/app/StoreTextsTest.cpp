// The software centre's entry, the menu entry and the web manifest name the game and sum it up
// in every language, in the words of that language's text file.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/Languages.h"
#include "engine/TextCatalog.h"

namespace {

// Checks that three store-facing files repeat the game's name and summary from each language's
// text file. The metainfo and desktop entry are searched as plain text for exact fragments, while
// the manifest is parsed as JSON and read by key. One test walks the languages: the source
// language is held to the untagged metainfo elements and the manifest's name, the others to tagged
// or localized entries in all three files.
const std::filesystem::path Source(WS_SOURCE_DIR);

// A file that can't be opened gives an empty string, so it shows up later as failed searches, or
// as a parse error for the manifest.
std::string Contents(const std::filesystem::path& file) {
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The locale spelling AppStream and desktop entries use for our codes.
std::string LocaleOf(const Language& language) {
    if (language.code == "pt-BR") return "pt_BR";
    if (language.code == "zh-Hans") return "zh_CN";
    return std::string(language.code);
}

// The search resumes one past the ampersand just written, so it isn't escaped again: in "A&B" the
// match is at 1 and the next search starts at 2.
std::string Escaped(std::string text) {
    for (std::size_t at = text.find('&'); at != std::string::npos; at = text.find('&', at + 1))
        text.replace(at, 1, "&amp;");
    return text;
}

TEST(StoreTextsTest, EveryLanguageNamesAndSumsUpTheGameInItsOwnWords) {
    const std::string metainfo = Contents(Source / "dist/com.orin.watersort.metainfo.xml.in");
    const std::string desktop = Contents(Source / "dist/com.orin.watersort.desktop.in");
    const auto manifest = nlohmann::json::parse(Contents(Source / "web/manifest.webmanifest"));
    for (const Language& language : Languages::All()) {
        SCOPED_TRACE(std::string(language.code));
        const TextCatalog texts =
            TextCatalog::Read(Source / "data" / TextCatalog::FileName,
                              TextCatalog::FileOf(Source / "data", language), language);
        const std::string name = texts.Get("store.name");
        const std::string summary = texts.Get("store.summary");
        if (language.code == Languages::Source) {
            EXPECT_NE(metainfo.find("<name>" + Escaped(name) + "</name>"), std::string::npos);
            EXPECT_NE(metainfo.find("<summary>" + summary + "</summary>"), std::string::npos);
            EXPECT_EQ(manifest["name"], name);
            continue;
        }
        const std::string lang = " xml:lang=\"" + LocaleOf(language) + "\">";
        EXPECT_NE(metainfo.find("<name" + lang + Escaped(name) + "</name>"), std::string::npos);
        EXPECT_NE(metainfo.find("<summary" + lang + summary + "</summary>"), std::string::npos);
        // The newline on each side pins a whole line, so a longer value or a key that merely ends
        // in Name can't match.
        EXPECT_NE(desktop.find("\nName[" + LocaleOf(language) + "]=" + name + "\n"),
                  std::string::npos);
        EXPECT_NE(desktop.find("\nComment[" + LocaleOf(language) + "]=" + summary + "\n"),
                  std::string::npos);
        const std::string code(language.code);
        // The manifest is keyed by the language code unchanged, pt-BR rather than the pt_BR of
        // LocaleOf.
        EXPECT_EQ(manifest["name_localized"][code], name);
        EXPECT_EQ(manifest["short_name_localized"][code], name);
        EXPECT_EQ(manifest["description_localized"][code], summary);
    }
}

}  // namespace

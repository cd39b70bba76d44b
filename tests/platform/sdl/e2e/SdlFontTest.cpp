#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <stdexcept>

#include "platform/sdl/SdlFont.h"

namespace {

const std::filesystem::path kMissing = "/nonexistent/font.ttf";
const SdlFont::Family kFamilies[] = {SdlFont::kBody, SdlFont::kDisplay, SdlFont::kJapanese,
                                     SdlFont::kChinese};

// Runs a call with PATH pointing nowhere, so fontconfig's command cannot be found.
template <typename F>
void WithoutFontconfig(F&& call) {
    const std::string saved = std::getenv("PATH") ? std::getenv("PATH") : "";
    setenv("PATH", "/nonexistent", 1);
    try {
        call();
    } catch (...) {
        setenv("PATH", saved.c_str(), 1);
        throw;
    }
    setenv("PATH", saved.c_str(), 1);
}

TEST(SdlFontTest, PrefersTheGivenPathThenAsksFontconfig) {
    for (const SdlFont::Family& family : kFamilies) {
        SCOPED_TRACE(family.name);
        ASSERT_TRUE(std::filesystem::exists(family.debianPath)) << family.package << " is needed";
        EXPECT_EQ(SdlFont::Locate(family), family.debianPath);
        const std::filesystem::path asked = SdlFont::Locate(family, kMissing);
        EXPECT_EQ(asked.filename().string().rfind(family.filePrefix, 0), 0u) << asked;
        EXPECT_TRUE(std::filesystem::exists(asked));
    }
}

TEST(SdlFontTest, SaysWhatToInstallWhenNothingIsFound) {
    for (const SdlFont::Family& family : kFamilies) {
        WithoutFontconfig([&] {
            try {
                SdlFont::Locate(family, kMissing);
                FAIL() << "found a font for " << family.name;
            } catch (const std::runtime_error& e) {
                const std::string what = e.what();
                EXPECT_NE(what.find(kMissing.string()), std::string::npos) << what;
                EXPECT_NE(what.find(family.package), std::string::npos) << what;
            }
        });
    }
}

TEST(SdlFontTest, AFileThatIsNoFontFailsWithItsPath) {
    ASSERT_EQ(TTF_Init(), 0);
    const std::filesystem::path file = std::filesystem::path(WS_BINARY_DIR) / "not-a-font.ttf";
    std::ofstream(file) << "plain text";
    {
        SdlFont font(file);
        try {
            font.At(20);
            FAIL() << "opened";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(file.string()), std::string::npos) << e.what();
        }
        SdlFont real(SdlFont::kDisplay.debianPath);
        EXPECT_EQ(&real.At(20), &real.At(20)) << "one open font per size";
        EXPECT_NE(&real.At(20), &real.At(0)) << "sizes below one pixel open at one";
        EXPECT_EQ(&real.At(0), &real.At(1));
        // An outline is the font's own state: the plain size must not pick it up.
        EXPECT_NE(&real.At(20, 2), &real.At(20));
        EXPECT_EQ(TTF_GetFontOutline(&real.At(20)), 0);
        EXPECT_EQ(TTF_GetFontOutline(&real.At(20, 2)), 2);
    }
    std::filesystem::remove(file);
    TTF_Quit();
}

}  // namespace

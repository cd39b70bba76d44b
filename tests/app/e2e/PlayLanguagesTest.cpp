// The screens in every language on the real SDL backend with the game's fonts: every text fits
// its box at a phone's and a laptop's window after the renderer's own wrap and shrink, the
// settings panel's language row offers the next language and hands it over on close, and the
// settings panel and the win screen look as docs/ shows them (WS_SCREENSHOT_DIR keeps them).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/screens/WinScreen.h"
#include "engine/Engine.h"
#include "engine/Languages.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/TextCatalog.h"
#include "engine/UIElement.h"
#include "engine/UIRect.h"
#include "engine/UIText.h"
#include "support/ScreenFixture.h"

namespace testsupport {
namespace {

// A text may shrink to this share of its designed size before it counts as not fitting.
constexpr float SmallestShare = 0.6f;

// Skips PlayScreenFixture's own set-up and goes straight to RecordFixture's, so that each test
// opens the screen itself through OpenIn once its language is known.
class LanguageScreenFixture : public PlayScreenFixture {
protected:
    void SetUp() override { RecordFixture::SetUp(); }
    // The language is set before Open, because the screens take their words while they are built.
    // The two frames after it run before anything reads the labels.
    void OpenIn(const Language& language) {
        TextCatalog::SetRunLanguage(language);
        Open(nullptr);
        rig->RunFrames(2);
    }
    // Walks the scene depth first with its own stack, so the texts come in no reading order. It
    // does not ask whether an object is active, so panels that are not showing are measured too.
    // The pointers belong to the scene's objects.
    std::vector<UIText*> EveryText() const {
        std::vector<UIText*> texts;
        std::vector<GameObject*> open = SceneManager::GetActiveScene().RootObjects();
        while (!open.empty()) {
            GameObject* object = open.back();
            open.pop_back();
            for (GameObject* child : object->children()) open.push_back(child);
            if (auto* text = object->Get<UIText>()) texts.push_back(text);
        }
        return texts;
    }
};

// The path of an object from its root, for the report.
std::string PathOf(const GameObject& object) {
    std::string path = object.name();
    // Each parent goes in front, which leaves the object's own name last. That is why ShownLater
    // can name a place by the end of its path.
    for (const GameObject* up = object.parent(); up; up = up->parent())
        path = up->name() + "/" + path;
    return path;
}

class TextFitTest : public LanguageScreenFixture,
                    public ::testing::WithParamInterface<std::pair<int, int>> {
protected:
    // The window's size has to be set before OpenIn opens the screen in it.
    void SetUp() override {
        windowSize = GetParam();
        LanguageScreenFixture::SetUp();
    }
};

// The texts a screen fills in while it shows, each with the longest words it can get: where they
// go (the end of the object's path) and what they say.
std::vector<std::pair<std::string, std::vector<std::string>>> ShownLater(const TextCatalog& texts) {
    std::vector<std::string> undos{texts.Get("stuck.restartOnly")};
    // The counts reach different plural forms as well as widths: in Russian 1 and 21 take one
    // form, 3 a second, and 12 and 100 a third.
    for (const int n : {1, 3, 12, 21, 100})
        undos.push_back(texts.Plural("stuck.undos", n, {{"n", std::to_string(n)}}));
    std::vector<std::string> pours;
    // The same number stands for both the pours and the best, so both are at their widest
    // together.
    for (const int n : {1, 4, 88, 1000})
        pours.push_back(texts.Plural("win.poursBest", n,
                                     {{"pours", std::to_string(n)}, {"best", std::to_string(n)}}));
    std::vector<std::string> names;
    for (const char* id : {"seasonal.bg.pumpkin", "seasonal.tube.pumpkin", "seasonal.bg.haunted",
                           "seasonal.tube.ghost", "seasonal.bg.snowfall", "seasonal.tube.candle",
                           "seasonal.bg.evergreen", "seasonal.tube.star"})
        names.push_back(texts.Get(id));
    // Both name labels get the whole list, so each is tried with the names of backgrounds and of
    // tubes alike.
    return {{"StuckBanner/Detail", undos},
            {"Card/Pours", pours},
            {"NameBg", names},
            {"NameTube", names},
            {"SaveNotice/Text", {texts.Get("save_failed"), texts.Get("save_failed_storage_full")}}};
}

// The length is compared first: with a shorter text the unsigned subtraction would wrap round and
// compare would throw. The match is by characters, not by whole names in the path.
bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// Gathers pairs of a label and a text for each language, then measures each pair by the renderer's
// own fit. The checks on single texts don't stop the test, so one run reports all the misfits.
TEST_P(TextFitTest, EveryTextFitsItsBoxInEveryLanguage) {
    for (const Language& language : Languages::All()) {
        OpenIn(language);
        SdlRenderer& renderer = rig->Platform().Renderer();
        int checked = 0;
        // Each text as built, then each one shown later in place of its object's text.
        std::vector<std::pair<UIText*, std::string>> shown;
        const auto later = ShownLater(TextCatalog::ReadFromAssets(language));
        std::set<std::string> placed;
        for (UIText* label : EveryText()) {
            // The text is copied here, before the measuring loop overwrites the label's own.
            shown.emplace_back(label, label->text);
            for (const auto& [end, candidates] : later)
                if (EndsWith(PathOf(label->gameObject()), end)) {
                    placed.insert(end);
                    for (const std::string& candidate : candidates)
                        shown.emplace_back(label, candidate);
                }
        }
        // The set holds path ends, not labels, so an end found on two objects counts once. An
        // object that is renamed fails here instead of dropping out of the test unnoticed.
        EXPECT_EQ(placed.size(), later.size()) << "every text shown later was found";
        for (auto& [label, text] : shown) {
            label->text = text;
            const auto* element = label->gameObject().Get<UIElement>();
            if (!element || label->text.empty()) continue;
            const UIRect rect = UIRect::Of(*element);
            // The size on screen: a font size of 40 on an object scaled by 0.5 gives 20 pixels.
            // The absolute value keeps a mirrored object's size positive.
            const int pixels = static_cast<int>(
                std::lround(label->fontSize * std::fabs(label->gameObject().lossyScale().y)));
            if (pixels < 1 || rect.size.x <= 0) continue;
            ++checked;
            // Rounded up, so the limit never falls below the share: 21 pixels give 12.6, hence 13.
            const int smallest = static_cast<int>(std::ceil(SmallestShare * pixels));
            // A text without shrink-to-fit is drawn at its size on one line.
            const SdlRenderer::Fitted fitted =
                label->shrinkToFit ? renderer.Fit(label->text, pixels, label->face, rect.size.x,
                                                  rect.size.y, smallest)
                                   : SdlRenderer::Fitted{pixels, label->text, 1};
            SdlFont& font = renderer.FontFor(label->text, fitted.pixels, label->face);
            TTF_Font& ttf = font.At(fitted.pixels);
            // The fitted text carries its wraps as line breaks, and TTF_SizeUTF8 measures a single
            // line, so each line is measured alone and the widest counts.
            std::istringstream lines(fitted.text);
            float widest = 0;
            int count = 0;
            for (std::string line; std::getline(lines, line); ++count) {
                int w = 0, h = 0;
                TTF_SizeUTF8(&ttf, line.c_str(), &w, &h);
                widest = std::max(widest, static_cast<float>(w));
            }
            const auto skip = static_cast<float>(TTF_FontLineSkip(&ttf));
            // A shrinking text may use one full line even in a lower box. With a line skip of 26
            // and a box 20 high, one line passes and two (52) fail; without shrinking, even the
            // one line fails.
            const float height = std::max(rect.size.y, label->shrinkToFit ? skip : 0.0f);
            const bool fits = widest <= rect.size.x + 1 && count * skip <= height + 1;
            EXPECT_TRUE(fits) << language.code << " " << GetParam().first << "x"
                              << GetParam().second << ": " << PathOf(label->gameObject()) << " '"
                              << label->text << "' needs " << widest << "x" << count * skip
                              << " at " << fitted.pixels << " px (of " << pixels << "), its box is "
                              << rect.size.x << "x" << rect.size.y;
        }
        // Skipped labels fail nothing, so this keeps a nearly empty screen from passing.
        EXPECT_GT(checked, 50) << language.code << ": the screens' texts were found";
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, TextFitTest,
                         ::testing::Values(std::pair{360, 640}, std::pair{1280, 720}),
                         [](const auto& param) {
                             return std::to_string(param.param.first) + "x" +
                                    std::to_string(param.param.second);
                         });

// Without the variable the path is empty, and the tests run the same frames without one.
std::optional<std::filesystem::path> Picture(const std::string& name) {
    const char* folder = std::getenv("WS_SCREENSHOT_DIR");
    if (!folder) return std::nullopt;
    return std::filesystem::path(folder) / name;
}

class LanguagePicturesTest : public LanguageScreenFixture,
                             public ::testing::WithParamInterface<const char*> {
protected:
    // The order matters: the window's size comes before the base set-up, and the player's level is
    // written after it but before OpenIn builds the screen.
    void SetUp() override {
        windowSize = {390, 844};
        LanguageScreenFixture::SetUp();
        playerData->Data().SetMaxLevelReached(4);
        playerData->Data().SetCurrentLevel(4);
        OpenIn(*Languages::Find(GetParam()));
        WaitForTheFadeIn();
    }
    WinScreen& Win() const { return *rig->GetEngine().LiveComponents<WinScreen>().front(); }
    const UIText& LabelOf(const GameObject& object) const {
        return *object.FindChild("Label")->Get<UIText>();
    }
};

TEST_P(LanguagePicturesTest, TheSettingsPanelAndTheWinScreenSpeakTheLanguage) {
    const Language& language = *Languages::Find(GetParam());
    const TextCatalog texts = TextCatalog::ReadFromAssets(language);
    screen->OpenSettings();
    rig->RunFrames(40);
    GameObject& card = *screen->SettingsPanel()->FindChild("Card");
    EXPECT_EQ(card.FindChild("Title")->Get<UIText>()->text, texts.Get("settings.title"));
    EXPECT_EQ(card.FindChild("LanguageLabel")->Get<UIText>()->text, texts.Get("settings.language"));
    GameObject& row = *screen->LanguageButton();
    EXPECT_EQ(LabelOf(row).text, texts.Get("language.name"));
    Run(2, Picture("settings-" + std::string(language.code) + ".png"));

    // A tap names the next language in its own words; closing the panel hands it over.
    const Language* chosen = nullptr;
    // Keeps the address, not a copy, since the check after closing compares it with the entry in
    // Languages::All().
    screen->onLanguageChosen = [&chosen](const Language& next) { chosen = &next; };
    ClickControl(row);
    // The entry's index comes from its address, so language must be an element of that list
    // itself. The remainder leads from the last language back to the first: of ten, index 9 gives
    // 0.
    const Language& next = Languages::All()[static_cast<std::size_t>(
        (&language - Languages::All().data() + 1) % Languages::All().size())];
    EXPECT_EQ(LabelOf(row).text, TextCatalog::NameOf(next));
    EXPECT_EQ(chosen, nullptr) << "nothing changes while the panel is open";
    screen->CloseTopPanel();
    EXPECT_EQ(chosen, &next);

    // The callback above only noted the choice, so the win screen is still expected in the
    // language the screens were opened in.
    WinAOnePourLevel();
    rig->RunFrames(60);
    EXPECT_EQ(Win().Panel()->FindChild("Card")->FindChild("Title")->Get<UIText>()->text,
              texts.Get("win.title"));
    Run(2, Picture("win-" + std::string(language.code) + ".png"));
}

// The code doubles as the test's name, which GoogleTest limits to letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Languages, LanguagePicturesTest, ::testing::Values("de", "ru", "ja"),
                         [](const auto& param) { return std::string(param.param); });

}  // namespace
}  // namespace testsupport

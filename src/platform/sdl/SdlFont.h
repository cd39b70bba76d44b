// One of the game's typefaces (DejaVu Sans for body text, Comfortaa Bold for titles, numbers and
// buttons): found at its Debian path or through fontconfig, then opened through SDL_ttf once per
// pixel size and outline.
#pragma once

#include <SDL_ttf.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <utility>

class SdlFont {
public:
    // Where a typeface lives and what to install when it is missing.
    struct Family {
        const char* name;        // as fontconfig knows it, style included
        const char* debianPath;  // where its Debian package puts it (and the web build packs it)
        const char* filePrefix;  // a file fontconfig names must start with this to count
        const char* package;     // the Debian package that has it
        long faceIndex;          // the face within a collection (.ttc), 0 for a lone font
    };
    static constexpr Family kBody{"DejaVu Sans", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                                  "DejaVuSans", "fonts-dejavu-core", 0};
    static constexpr Family kDisplay{"Comfortaa:bold",
                                     "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf",
                                     "Comfortaa-Bold", "fonts-comfortaa", 0};
    // Japanese and Chinese: Noto Sans CJK, whose collection holds a face for each (the same
    // ideographs are drawn as each language writes them). The web build packs a subset of each
    // face, holding only the characters the texts use.
#ifdef __EMSCRIPTEN__
    static constexpr Family kJapanese{"Noto Sans CJK JP",
                                      "/usr/share/fonts/opentype/noto/NotoSansCJKjp-Subset.otf",
                                      "NotoSansCJK", "fonts-noto-cjk", 0};
    static constexpr Family kChinese{"Noto Sans CJK SC",
                                     "/usr/share/fonts/opentype/noto/NotoSansCJKsc-Subset.otf",
                                     "NotoSansCJK", "fonts-noto-cjk", 0};
#else
    static constexpr Family kJapanese{"Noto Sans CJK JP",
                                      "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
                                      "NotoSansCJK", "fonts-noto-cjk", 0};
    static constexpr Family kChinese{"Noto Sans CJK SC",
                                     "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
                                     "NotoSansCJK", "fonts-noto-cjk", 2};
#endif

    // The family's file: the given path, else what fontconfig names for the family; throws with
    // what to install when neither gives a readable file.
    static std::filesystem::path Locate(const Family& family);
    static std::filesystem::path Locate(const Family& family,
                                        const std::filesystem::path& preferred);

    // Needs TTF_Init to have run; opens nothing until a size is asked for.
    explicit SdlFont(std::filesystem::path file, long faceIndex = 0);

    const std::filesystem::path& File() const {
        return file_;
    }
    // The font at a pixel height (at least 1), its glyphs traced `outline` pixels wider (0: plain);
    // throws when SDL_ttf cannot open it.
    TTF_Font& At(int pixels, int outline = 0);

private:
    struct Close {
        void operator()(TTF_Font* font) const { TTF_CloseFont(font); }
    };

    std::filesystem::path file_;
    long faceIndex_ = 0;
    std::map<std::pair<int, int>, std::unique_ptr<TTF_Font, Close>> sizes_;
};

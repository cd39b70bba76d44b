// The game's typeface, DejaVu Sans: found at its Debian path or through fontconfig, then opened
// through SDL_ttf once per pixel size.
#pragma once

#include <SDL_ttf.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>

class SdlFont {
public:
    static constexpr const char* kDebianPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

    // The font file: the Debian path, else what fontconfig names for "DejaVu Sans"; throws with
    // what to install when neither gives a readable file.
    static std::filesystem::path Locate();
    // The same search, with the first place to look given (tests point it elsewhere).
    static std::filesystem::path Locate(const std::filesystem::path& preferred);

    // Needs TTF_Init to have run; opens nothing until a size is asked for.
    explicit SdlFont(std::filesystem::path file);

    const std::filesystem::path& File() const { return file_; }
    // The font at a pixel height (at least 1); throws when SDL_ttf cannot open it.
    TTF_Font& At(int pixels);

private:
    struct Close {
        void operator()(TTF_Font* font) const { TTF_CloseFont(font); }
    };

    std::filesystem::path file_;
    std::map<int, std::unique_ptr<TTF_Font, Close>> sizes_;
};

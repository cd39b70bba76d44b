#include "platform/sdl/SdlFont.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <fstream>
#include <memory>
#include <stdexcept>

namespace {

bool Readable(const std::filesystem::path& file) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) return false;
    return std::ifstream(file, std::ios::binary).good();
}

// What `fc-match` names for the family, or empty when fontconfig is missing or knows nothing.
std::filesystem::path AskFontconfig(const SdlFont::Family& family) {
    struct ClosePipe {
        void operator()(FILE* pipe) const { pclose(pipe); }
    };
    std::unique_ptr<FILE, ClosePipe> pipe(popen(
        (std::string("fc-match -f '%{file}' '") + family.name + "' 2>/dev/null").c_str(), "r"));
    if (!pipe) return {};
    std::string answer;
    std::array<char, 512> buffer{};
    while (std::fgets(buffer.data(), buffer.size(), pipe.get())) answer += buffer.data();
    // fontconfig falls back to any font at all; only the family's own file will do.
    const std::filesystem::path file(answer);
    if (file.filename().string().rfind(family.filePrefix, 0) != 0) return {};
    return file;
}

}  // namespace

std::filesystem::path SdlFont::Locate(const Family& family) {
    return Locate(family, family.debianPath);
}

std::filesystem::path SdlFont::Locate(const Family& family,
                                      const std::filesystem::path& preferred) {
    if (Readable(preferred)) return preferred;
    if (std::filesystem::path found = AskFontconfig(family); !found.empty() && Readable(found))
        return found;
    throw std::runtime_error(std::string(family.name) + " was not found at " + preferred.string() +
                             " nor through fontconfig (fc-match); install the " + family.package +
                             " package");
}

SdlFont::SdlFont(std::filesystem::path file, long faceIndex)
    : file_(std::move(file)), faceIndex_(faceIndex) {}

TTF_Font& SdlFont::At(int pixels, int outline) {
    const std::pair key{std::max(pixels, 1), std::max(outline, 0)};
    auto found = sizes_.find(key);
    if (found != sizes_.end()) return *found->second;
    TTF_Font* font = TTF_OpenFontIndex(file_.c_str(), key.first, faceIndex_);
    if (!font) {
        throw std::runtime_error("cannot open the font " + file_.string() + ": " + TTF_GetError());
    }
    // The outline is the font's own state, so an outlined size is a font of its own.
    TTF_SetFontOutline(font, key.second);
    return *sizes_.emplace(key, std::unique_ptr<TTF_Font, Close>(font)).first->second;
}

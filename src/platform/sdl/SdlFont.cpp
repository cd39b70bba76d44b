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
std::filesystem::path AskFontconfig() {
    struct ClosePipe {
        void operator()(FILE* pipe) const { pclose(pipe); }
    };
    std::unique_ptr<FILE, ClosePipe> pipe(
        popen("fc-match -f '%{file}' 'DejaVu Sans' 2>/dev/null", "r"));
    if (!pipe) return {};
    std::string answer;
    std::array<char, 512> buffer{};
    while (std::fgets(buffer.data(), buffer.size(), pipe.get())) answer += buffer.data();
    // fontconfig falls back to any font at all; only a DejaVu Sans file is the game's font.
    const std::filesystem::path file(answer);
    if (file.filename().string().rfind("DejaVuSans", 0) != 0) return {};
    return file;
}

}  // namespace

std::filesystem::path SdlFont::Locate() {
    return Locate(kDebianPath);
}

std::filesystem::path SdlFont::Locate(const std::filesystem::path& preferred) {
    if (Readable(preferred)) return preferred;
    if (std::filesystem::path found = AskFontconfig(); !found.empty() && Readable(found))
        return found;
    throw std::runtime_error("DejaVu Sans was not found at " + preferred.string() +
                             " nor through fontconfig (fc-match); install the fonts-dejavu-core "
                             "package");
}

SdlFont::SdlFont(std::filesystem::path file) : file_(std::move(file)) {}

TTF_Font& SdlFont::At(int pixels) {
    pixels = std::max(pixels, 1);
    auto found = sizes_.find(pixels);
    if (found != sizes_.end()) return *found->second;
    TTF_Font* font = TTF_OpenFont(file_.c_str(), pixels);
    if (!font) {
        throw std::runtime_error("cannot open the font " + file_.string() + ": " + TTF_GetError());
    }
    return *sizes_.emplace(pixels, std::unique_ptr<TTF_Font, Close>(font)).first->second;
}

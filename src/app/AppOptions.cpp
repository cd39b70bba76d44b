#include "app/AppOptions.h"

#include <charconv>
#include <cstdint>
#include <limits>

#include "engine/Languages.h"
#include "framework/CivilDate.h"

namespace {
// The counts reach 32-bit code (the bot's level count, frame loops): a larger number would wrap
// into another one, so it is refused rather than narrowed.
long TakeCount(const std::string& text, const std::string& name, const std::string& what) {
    constexpr long Max = std::numeric_limits<std::int32_t>::max();
    long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < 1 || value > Max)
        throw AppOptions::UsageError(name + " needs a whole number of " + what + ", 1 to " +
                                     std::to_string(Max) + ", not '" + text + "'");
    return value;
}

int TakeLevel(const std::string& text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < 0)
        throw AppOptions::UsageError("--level needs a level number, 0 or more, not '" + text + "'");
    return value;
}

const Language* TakeLanguage(const std::string& text) {
    if (const Language* language = Languages::Find(text)) return language;
    std::string codes;
    for (const Language& language : Languages::All())
        codes += (codes.empty() ? "" : ", ") + std::string(language.code);
    throw AppOptions::UsageError("--lang needs one of " + codes + ", not '" + text + "'");
}

AppOptions::WindowSize TakeSize(const std::string& text) {
    const auto side = [&text](std::size_t from, std::size_t to) {
        int value = 0;
        const auto [end, error] = std::from_chars(text.data() + from, text.data() + to, value);
        if (from >= to || error != std::errc() || end != text.data() + to ||
            value < AppOptions::MinWindowSide || value > AppOptions::MaxWindowSide)
            throw AppOptions::UsageError(
                "--size needs WxH, each side " + std::to_string(AppOptions::MinWindowSide) +
                " to " + std::to_string(AppOptions::MaxWindowSide) + " points, not '" + text + "'");
        return value;
    };
    const auto x = text.find('x');
    if (x == std::string::npos) side(0, 0);
    return {side(0, x), side(x + 1, text.size())};
}

// The value after an option, given as "--name V" or "--name=V".
std::string TakeValue(const std::vector<std::string>& args, std::size_t& i,
                      const std::string& name) {
    const std::string& arg = args[i];
    if (arg.size() > name.size() && arg[name.size()] == '=') return arg.substr(name.size() + 1);
    if (i + 1 >= args.size()) throw AppOptions::UsageError(name + " needs a value");
    return args[++i];
}
}  // namespace

AppOptions AppOptions::Parse(const std::vector<std::string>& args) {
    AppOptions options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const auto is = [&](const std::string& name) {
            return arg == name || arg.starts_with(name + "=");
        };
        if (arg == "--help" || arg == "-h") {
            options.help = true;
        } else if (arg == "--version") {
            options.version = true;
        } else if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--frame-report") {
            options.frameReport = true;
        } else if (is("--frames")) {
            options.frames = TakeCount(TakeValue(args, i, "--frames"), "--frames", "frames");
        } else if (is("--autoplay")) {
            options.autoplay = TakeCount(TakeValue(args, i, "--autoplay"), "--autoplay", "levels");
        } else if (is("--data-dir")) {
            const std::string text = TakeValue(args, i, "--data-dir");
            if (text.empty()) throw UsageError("--data-dir needs a folder");
            options.dataDir = text;
        } else if (is("--level")) {
            options.level = TakeLevel(TakeValue(args, i, "--level"));
        } else if (is("--lang")) {
            options.language = TakeLanguage(TakeValue(args, i, "--lang"));
        } else if (is("--daily")) {
            const std::string text = TakeValue(args, i, "--daily");
            options.daily = Orin::Core::CivilDate::Parse(text);
            if (!options.daily)
                throw UsageError("--daily needs a date as YYYY-MM-DD, not '" + text + "'");
        } else if (is("--size")) {
            options.size = TakeSize(TakeValue(args, i, "--size"));
        } else if (is("--screenshot")) {
            const std::string text = TakeValue(args, i, "--screenshot");
            if (text.empty()) throw UsageError("--screenshot needs a file");
            options.screenshot = text;
        } else {
            throw UsageError("unknown argument '" + arg + "' (see --help)");
        }
    }
    if (options.help || options.version) return options;
    // Nothing is drawn headless, so there would be no frame to write.
    if (options.headless && options.screenshot)
        throw UsageError("--screenshot needs the window; drop --headless");
    if (options.headless && options.size)
        throw UsageError("--size needs the window; drop --headless");
    if (options.headless && options.frameReport)
        throw UsageError("--frame-report needs the window; drop --headless");
    return options;
}

std::string AppOptions::Usage() {
    return R"(Usage: watersort [OPTION]...
A colour-sorting puzzle: tap a tube to lift it, tap another to pour its top layer in; a level is
won when every tube is empty or full of one colour. Opens a 540x960 window; with no display it
runs headless.

Options:
  --headless          run without a window on the fixed-step backend (1/60 s a frame, nothing
                      drawn)
  --frames N          stop after N frames, saving the record as a quit does
  --data-dir D        keep the record, preferences and analytics in the existing folder D
                      instead of $XDG_DATA_HOME/com.orin.watersort
  --autoplay N        let the bot play N levels from the current record at full speed, one
                      line per won level, then quit
  --screenshot PATH   write the window's last frame to PATH as a PNG (not with --headless)
  --level N           for testers: play level N (0-based) when it is below the furthest level
                      reached
  --lang CODE         show the game in this language (en, es, fr, de, it, pt-BR, ru, tr, ja,
                      zh-Hans) instead of the one chosen in the settings or the system's
  --daily YYYY-MM-DD  for testers: play that day's daily puzzle (a UTC day) first; after it
                      play goes on at the record's level
  --size WxH          open the window at W x H screen points (100 to 8192 a side), to try a
                      phone's shape on a desktop (not with --headless)
  --frame-report      at the end, print the CPU per frame by phase and the peak memory (not
                      with --headless)
  -h, --help          print this help and exit
  --version           print the version and exit

Every option taking a value also takes it as --option=VALUE.

Environment:
  LANGUAGE, LC_ALL, LC_MESSAGES, LANG
                        the system's language, which the game follows until one is
                        chosen in the settings
  WATERSORT_ASSETS_DIR  the designer data folder (default: ../share/watersort beside the
                        program, else the build's data folder)
  SDL_VIDEODRIVER       SDL's video driver; offscreen draws without a display
  SDL_RENDER_DRIVER     SDL's renderer (software, opengl, opengles2) in place of the game's
                        choice (software where there is no GPU or only a software OpenGL)

Exit status: 0 after a clean run, 1 for a data-folder, settings or designer-file problem (or any
error logged during the run), 2 for bad arguments.
)";
}

std::string AppOptions::VersionText() {
    return "watersort " WS_VERSION "\n";
}

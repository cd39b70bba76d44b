#include "app/AppOptions.h"

#include <charconv>
#include <cstdint>
#include <limits>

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
        if (arg == "--headless") {
            options.headless = true;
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
        } else if (is("--size")) {
            options.size = TakeSize(TakeValue(args, i, "--size"));
        } else if (is("--screenshot")) {
            const std::string text = TakeValue(args, i, "--screenshot");
            if (text.empty()) throw UsageError("--screenshot needs a file");
            options.screenshot = text;
        } else {
            throw UsageError("unknown argument '" + arg +
                             "' (use --headless, --frames N, --data-dir D, --autoplay N, "
                             "--screenshot PATH, --level N, --size WxH)");
        }
    }
    // Nothing is drawn headless, so there would be no frame to write.
    if (options.headless && options.screenshot)
        throw UsageError("--screenshot needs the window; drop --headless");
    if (options.headless && options.size)
        throw UsageError("--size needs the window; drop --headless");
    return options;
}

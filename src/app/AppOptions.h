// The command line of the game: --headless, --frames N, --data-dir D, --autoplay N,
// --screenshot PATH, --level N, --lang CODE, --daily YYYY-MM-DD, --size WxH, --frame-report,
// and --help and --version.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

struct Language;

struct AppOptions {
    // A command line that cannot be used; main reports it in one line and exits with status 2.
    class UsageError : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    bool headless = false;
    std::optional<long> frames;  // stop after this many frames; none runs until told to quit
    std::optional<std::filesystem::path> dataDir;
    std::optional<long> autoplay;  // levels for the bot to play, full speed, then quit
    std::optional<std::filesystem::path> screenshot;  // the window's last frame, as PNG
    // For testers: play level N (0-based, as the start-up line counts) if it is below the
    // furthest level reached; the testers' level setter applies it before the first deal.
    std::optional<int> level;
    // For testers: play that day's daily puzzle first (days as Orin::Core::CivilDate counts).
    std::optional<std::int32_t> daily;
    // Print the usage or the version and exit 0, before anything else runs.
    bool help = false;
    bool version = false;
    // The window's size in screen points, so a phone's shape can be tried on a desktop.
    struct WindowSize {
        int width = 0;
        int height = 0;
        bool operator==(const WindowSize&) const = default;
    };
    static constexpr int MinWindowSide = 100;
    static constexpr int MaxWindowSide = 8192;
    std::optional<WindowSize> size;
    // --lang CODE: the language of this run, over the settings' choice and the system's.
    const Language* language = nullptr;
    // At the end, the CPU per frame by phase of the game and the peak memory (a benchmark's
    // reading of a run in a window); the first frame is announced on stdout as it ends.
    bool frameReport = false;

    static AppOptions Parse(const std::vector<std::string>& args);
    // --help's text: every option (the man page is made from it).
    static std::string Usage();
    // --version's text, from the project's one version.
    static std::string VersionText();
};

// The plausible range of each remotely tuned value: a value outside it takes the key's fallback.
#pragma once

#include <filesystem>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <string_view>

// A remote value can parse and still make every level unwinnable (a pour that takes an hour, a
// tube lifted off the screen); the designers set in data/ how far each value may go.
class RemoteConfigRanges {
public:
    static constexpr std::string_view FileName = "remote_config_ranges.json";

    struct Range {
        double min = 0;
        double max = 0;
        bool Contains(double value) const { return value >= min && value <= max; }
        // In float precision, so that a bound such as 0.1 holds the float read from "0.1".
        bool ContainsFloat(float value) const {
            return value >= ToFloat(min) && value <= ToFloat(max);
        }

    private:
        static float ToFloat(double bound) {
            if (bound >= std::numeric_limits<float>::max())
                return std::numeric_limits<float>::infinity();
            if (bound <= -std::numeric_limits<float>::max())
                return -std::numeric_limits<float>::infinity();
            return static_cast<float>(bound);
        }
    };

    // {"key": {"min": a, "max": b}, ...}. A missing or malformed file, or entry, leaves keys
    // without a range, and a key without one always takes its fallback; each is logged as a
    // warning, since the game then plays on its built-in values.
    static RemoteConfigRanges Load(const std::filesystem::path& file);
    // The shipped ranges (data/remote_config_ranges.json).
    static RemoteConfigRanges FromAssets();

    std::optional<Range> Find(std::string_view key) const;
    void Set(std::string_view key, Range range);

private:
    std::map<std::string, Range, std::less<>> ranges_;
};

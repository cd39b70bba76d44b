/*
 * Builds a lookup table from configuration key to closed range out of a JSON file. Load walks the
 * fixed key list, not the file, so entries under other names are ignored, and an absent or bad
 * entry costs one warning and leaves that key out while the rest still load. Find answers nothing
 * for such a key.
 */
#include "config/RemoteConfigRanges.h"

#include <cmath>
#include <fstream>

#include <nlohmann/json.hpp>

#include "config/KeyRemoteConfig.h"
#include "engine/AssetPath.h"
#include "framework/OrinLog.h"

namespace {

void Warn(const std::filesystem::path& file, const std::string& what) {
    Orin::Core::OrinLog::LogWarning("remote tuning ranges " + file.string() + ": " + what +
                                    "; such values take their fallback");
}

// Equal bounds pass, so {"min": 3, "max": 3} allows exactly one value; bounds written as text,
// such as "3", are refused.
std::optional<RemoteConfigRanges::Range> ReadRange(const nlohmann::json& entry) {
    if (!entry.is_object()) return std::nullopt;
    const auto min = entry.find("min");
    const auto max = entry.find("max");
    if (min == entry.end() || max == entry.end() || !min->is_number() || !max->is_number())
        return std::nullopt;
    const RemoteConfigRanges::Range range{min->get<double>(), max->get<double>()};
    if (!std::isfinite(range.min) || !std::isfinite(range.max) || range.min > range.max)
        return std::nullopt;
    return range;
}

}  // namespace

RemoteConfigRanges RemoteConfigRanges::Load(const std::filesystem::path& file) {
    RemoteConfigRanges ranges;
    std::ifstream in(file);
    if (!in) {
        Warn(file, "cannot be read");
        return ranges;
    }
    // With false as the last argument, broken text comes back as a discarded value, not as an
    // exception; the test below catches it together with valid JSON of another kind, such as a
    // list.
    const nlohmann::json root = nlohmann::json::parse(in, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        Warn(file, "not a JSON object");
        return ranges;
    }
    // The two more-game keys are read by no flow, so they need no range.
    for (std::string_view key : KeyRemoteConfig::All) {
        if (key == KeyRemoteConfig::KEY_CONFIG_ACTIVE_MORE_GAME_ANDROID ||
            key == KeyRemoteConfig::KEY_CONFIG_ACTIVE_MORE_GAME_IOS)
            continue;
        const auto entry = root.find(std::string(key));
        std::optional<Range> range;
        if (entry != root.end()) range = ReadRange(*entry);
        if (range)
            ranges.Set(key, *range);
        else
            Warn(file, "no usable {\"min\", \"max\"} for \"" + std::string(key) + "\"");
    }
    return ranges;
}

RemoteConfigRanges RemoteConfigRanges::FromAssets() {
    return Load(AssetPath(FileName));
}

// The map's transparent comparator lets the view be searched for without building a string.
std::optional<RemoteConfigRanges::Range> RemoteConfigRanges::Find(std::string_view key) const {
    const auto it = ranges_.find(key);
    if (it == ranges_.end()) return std::nullopt;
    return it->second;
}

// A second call for the same key replaces its range.
void RemoteConfigRanges::Set(std::string_view key, Range range) {
    ranges_.insert_or_assign(std::string(key), range);
}

#include "flow/TestLevelSetter.h"

#include <charconv>

#include "flow/CampaignLevels.h"
#include "flow/Entry.h"
#include "flow/LevelSpawner.h"
#include "persistence/PlayerDataObject.h"

std::optional<int> TestLevelSetter::ParseLevel(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty() || text.front() == '+') return std::nullopt;
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

void TestLevelSetter::SetLevel() {
    const std::optional<int> level = ParseLevel(inputField);
    Entry* entry = Entry::Instance();
    if (!level || !campaign || !entry || !entry->playerDataObject) return;
    if (entry->levelSpawner) entry->levelSpawner->SelectSource(*campaign);
    campaign->ReplayLevel(entry->playerDataObject->Data(), *level);
}

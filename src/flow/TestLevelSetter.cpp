#include "flow/TestLevelSetter.h"

#include <charconv>

#include "flow/Entry.h"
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
    // Levels count from 0; a negative one would have no colour count.
    if (!level || *level < 0) return;
    Entry* entry = Entry::Instance();
    if (!entry || !entry->playerDataObject) return;
    entry->playerDataObject->Data().SetLevelForTest(*level);
}

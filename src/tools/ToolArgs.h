// The --flag value (or --flag=value) arguments of one subcommand, checked against the flags it
// accepts.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>

class ToolArgs {
public:
    // Every flag takes a value; an unknown flag, a repeated flag or a missing value throws
    // ToolUsageError.
    ToolArgs(std::span<const std::string> args, std::initializer_list<std::string_view> flags);

    bool Has(std::string_view flag) const;
    std::optional<std::string> Text(std::string_view flag) const;
    // A whole number in [min, max]; `fallback` when the flag is absent, an error when required.
    std::int64_t Integer(std::string_view flag, std::int64_t min, std::int64_t max,
                         std::optional<std::int64_t> fallback = std::nullopt) const;
    std::optional<std::uint64_t> Unsigned(std::string_view flag) const;

private:
    std::map<std::string, std::string, std::less<>> values;
};

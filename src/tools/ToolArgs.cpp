// Parses --flag value pairs; numbers must be whole decimal text with nothing left over.
#include "tools/ToolArgs.h"

#include <algorithm>
#include <charconv>

#include "tools/ToolCommand.h"

ToolArgs::ToolArgs(std::span<const std::string> args,
                   std::initializer_list<std::string_view> flags) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        // "--flag value" or "--flag=value".
        const std::string& arg = args[i];
        const std::size_t equals = arg.starts_with("--") ? arg.find('=') : std::string::npos;
        const std::string flag = arg.substr(0, equals);
        if (std::find(flags.begin(), flags.end(), flag) == flags.end()) {
            throw ToolUsageError(flag.starts_with("-") ? "unknown flag '" + flag + "'"
                                                       : "unexpected argument '" + flag + "'");
        }
        std::string value;
        if (equals != std::string::npos) {
            value = arg.substr(equals + 1);
        } else {
            if (i + 1 >= args.size() || args[i + 1].starts_with("--")) {
                throw ToolUsageError("missing value for " + flag);
            }
            value = args[++i];
        }
        if (!values.emplace(flag, std::move(value)).second) {
            throw ToolUsageError(flag + " given twice");
        }
    }
}

bool ToolArgs::Has(std::string_view flag) const {
    return values.find(flag) != values.end();
}

std::optional<std::string> ToolArgs::Text(std::string_view flag) const {
    const auto it = values.find(flag);
    if (it == values.end()) return std::nullopt;
    return it->second;
}

std::int64_t ToolArgs::Integer(std::string_view flag, std::int64_t min, std::int64_t max,
                               std::optional<std::int64_t> fallback) const {
    const auto text = Text(flag);
    if (!text) {
        if (fallback) return *fallback;
        throw ToolUsageError("missing " + std::string(flag));
    }
    std::int64_t value = 0;
    const char* end = text->data() + text->size();
    const auto [stop, error] = std::from_chars(text->data(), end, value);
    if (error != std::errc() || stop != end) {
        throw ToolUsageError(std::string(flag) + " needs a whole number, not '" + *text + "'");
    }
    if (value < min || value > max) {
        throw ToolUsageError(std::string(flag) + " must be from " + std::to_string(min) + " to " +
                             std::to_string(max));
    }
    return value;
}

std::optional<std::uint64_t> ToolArgs::Unsigned(std::string_view flag) const {
    const auto text = Text(flag);
    if (!text) return std::nullopt;
    std::uint64_t value = 0;
    const char* end = text->data() + text->size();
    const auto [stop, error] = std::from_chars(text->data(), end, value);
    if (error != std::errc() || stop != end) {
        throw ToolUsageError(std::string(flag) + " needs a whole number, not '" + *text + "'");
    }
    return value;
}

// The game's one log facility: warnings and errors always, diagnostic lines only when enabled.
#pragma once

#include <functional>
#include <string_view>

namespace Orin::Core {

enum class LogLevel { Diagnostic, Info, Warning, Error };

class OrinLog {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    // Diagnostic line: written only while diagnostics are on (the ads settings' test mode).
    static void Log(std::string_view message);
    static void LogInfo(std::string_view message);
    static void LogWarning(std::string_view message);
    static void LogError(std::string_view message);

    static void SetDiagnosticsEnabled(bool enabled);
    static bool DiagnosticsEnabled();

    // Replaces where lines go (tests capture them); an empty sink restores standard error.
    static void SetSink(Sink sink);
};

}  // namespace Orin::Core

#include "framework/OrinLog.h"

#include <atomic>
#include <iostream>
#include <mutex>

namespace Orin::Core {
namespace {

std::mutex& LogMutex() {
    static std::mutex mutex;
    return mutex;
}
OrinLog::Sink& CurrentSink() {
    static OrinLog::Sink sink;
    return sink;
}
std::atomic<bool> diagnosticsEnabled{false};

const char* Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Diagnostic:
            return "";
        case LogLevel::Info:
            return "";
        case LogLevel::Warning:
            return "warning: ";
        case LogLevel::Error:
            return "error: ";
    }
    return "";
}

void Write(LogLevel level, std::string_view message) {
    std::lock_guard lock(LogMutex());
    if (CurrentSink()) {
        CurrentSink()(level, message);
        return;
    }
    std::cerr << Prefix(level) << message << '\n';
}

}  // namespace

void OrinLog::Log(std::string_view message) {
    if (diagnosticsEnabled.load()) Write(LogLevel::Diagnostic, message);
}
void OrinLog::LogInfo(std::string_view message) {
    Write(LogLevel::Info, message);
}
void OrinLog::LogWarning(std::string_view message) {
    Write(LogLevel::Warning, message);
}
void OrinLog::LogError(std::string_view message) {
    Write(LogLevel::Error, message);
}
void OrinLog::SetDiagnosticsEnabled(bool enabled) {
    diagnosticsEnabled.store(enabled);
}
bool OrinLog::DiagnosticsEnabled() {
    return diagnosticsEnabled.load();
}
void OrinLog::SetSink(Sink sink) {
    std::lock_guard lock(LogMutex());
    CurrentSink() = std::move(sink);
}

}  // namespace Orin::Core

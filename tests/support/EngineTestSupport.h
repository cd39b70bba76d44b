// Shared pieces of the engine tests: a component that writes every call into a log, and a log
// sink that keeps error lines.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "framework/OrinLog.h"

using CallLog = std::vector<std::string>;

class Recorder : public Component {
public:
    explicit Recorder(CallLog& log) : log_(&log) {}

    std::function<void()> onAwake, onStart, onUpdate, onLateUpdate;

protected:
    void Awake() override { Note("Awake", onAwake); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start", onStart); }
    void Update() override { Note("Update", onUpdate); }
    void OnAfterUpdate() override { Note("OnAfterUpdate"); }
    void LateUpdate() override { Note("LateUpdate", onLateUpdate); }
    void OnDraw(DrawList&) override { Note("OnDraw"); }
    void OnEndOfFrame() override { Note("OnEndOfFrame"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnApplicationFocus(bool focused) override { Note(focused ? "Focus+" : "Focus-"); }
    void OnApplicationPause(bool paused) override { Note(paused ? "Pause+" : "Pause-"); }
    void OnApplicationQuit() override { Note("Quit"); }
    void OnMouseDown() override { Note("OnMouseDown"); }

private:
    void Note(const std::string& what, const std::function<void()>& then = {}) {
        log_->push_back(gameObject().name() + "." + what);
        if (then) then();
    }
    CallLog* log_;
};

// Captures error lines while alive.
class ErrorCapture {
public:
    ErrorCapture() {
        Orin::Core::OrinLog::SetSink([this](Orin::Core::LogLevel level, std::string_view line) {
            if (level == Orin::Core::LogLevel::Error) errors.emplace_back(line);
        });
    }
    ~ErrorCapture() { Orin::Core::OrinLog::SetSink({}); }
    ErrorCapture(const ErrorCapture&) = delete;
    ErrorCapture& operator=(const ErrorCapture&) = delete;

    std::vector<std::string> errors;
};

#include "engine/AudioOutput.h"

#include "engine/Engine.h"
#include "framework/RunContext.h"

namespace {
// The run's installed sink (a test's or a tool's), ahead of the backend's.
struct AudioOutputRun {
    AudioSink* installed = nullptr;
};

AudioSink*& Installed() {
    return Orin::Core::RunContext::Current().Get<AudioOutputRun>().installed;
}
}  // namespace

AudioSink* AudioOutput::Current() {
    if (Installed()) return Installed();
    if (Engine* engine = Engine::Current()) return dynamic_cast<AudioSink*>(&engine->Platform());
    return nullptr;
}

AudioOutput::Scope::Scope(AudioSink& sink) : previous_(Installed()) {
    Installed() = &sink;
}

AudioOutput::Scope::~Scope() {
    Installed() = previous_;
}

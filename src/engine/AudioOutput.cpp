#include "engine/AudioOutput.h"

#include "engine/Engine.h"

namespace {
AudioSink* installed = nullptr;
}  // namespace

AudioSink* AudioOutput::Current() {
    if (installed) return installed;
    if (Engine* engine = Engine::Current()) return dynamic_cast<AudioSink*>(&engine->Platform());
    return nullptr;
}

AudioOutput::Scope::Scope(AudioSink& sink) : previous_(installed) {
    installed = &sink;
}

AudioOutput::Scope::~Scope() {
    installed = previous_;
}

#pragma once
// Feeds a sound output from the engine at the end of every frame, muted while
// the front end says so (an ad card is up), paused with the application.

#include <functional>

#include "backends/audio/AudioOutput.h"
#include "engine/Engine.h"
#include "engine/FrameHook.h"
#include "engine/media/AudioSystem.h"

namespace backends::audio {

class AudioHook : public engine::FrameHook {
  public:
    using MutedQuery = std::function<bool()>;
    AudioHook(AudioOutput& output, MutedQuery muted) : output_(output), muted_(std::move(muted)) {}

    void OnPause(bool paused) override { output_.SetPaused(paused); }
    void AfterFrame(engine::Engine& engine) override {
        output_.Submit(engine.audio().Voices());
        output_.SetMuted(muted_ && muted_());
    }

  private:
    AudioOutput& output_;
    MutedQuery muted_;
};

}  // namespace backends::audio

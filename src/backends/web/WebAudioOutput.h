#pragma once
// The browser's sound output: the shared Mixer, pulled on the main thread by a
// Web Audio ScriptProcessorNode, so the page plays exactly the desktop's
// voices (same clips, cursors, ramps and mute fade) and Submit needs no lock.
// The audio context starts suspended; it is resumed by the first tap (a lift
// or click is a user activation, a press still held is not) and suspended
// while the application is paused or the page hidden. Without Web Audio it
// runs silent.

#include <vector>

#include "backends/audio/AudioOutput.h"
#include "backends/audio/Mixer.h"

namespace backends::web {

class WebAudioOutput : public audio::AudioOutput {
  public:
    // Output frames per ScriptProcessorNode callback: ~43 ms at 48 kHz, which
    // survives a busy main thread on a phone.
    static constexpr int kBlockFrames = 2048;

    // One per page: the node's callback reaches this output.
    WebAudioOutput();
    ~WebAudioOutput() override;
    WebAudioOutput(const WebAudioOutput&) = delete;
    WebAudioOutput& operator=(const WebAudioOutput&) = delete;

    void Submit(const std::vector<engine::MixVoice>& voices) override { mixer_.Submit(voices); }
    void SetMuted(bool muted) override { mixer_.SetMuted(muted); }
    void SetPaused(bool paused) override;

    bool IsOpen() const { return sampleRate_ > 0; }
    // Mixes the next frames into the block the node copies out; null when silent.
    const float* MixBlock(int frames);

  private:
    int sampleRate_;
    audio::Mixer mixer_;
    std::vector<float> block_;
};

}  // namespace backends::web

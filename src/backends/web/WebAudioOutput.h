#pragma once
// The browser's sound output: the shared Mixer, pulled on the main thread by a
// Web Audio ScriptProcessorNode, so the page plays exactly the desktop's
// voices (same clips, cursors, ramps and mute fade) and Submit needs no lock.
// The audio context is made on the first tap (a lift, a click or a key is a
// user activation, a press still held is not): made earlier it would only sit
// suspended, and making it costs the first frame (a third of a second in a
// headless browser). It is suspended while the application is paused or the
// page hidden. Without Web Audio the game runs silent.

#include <memory>
#include <vector>

#include "backends/audio/AudioOutput.h"
#include "backends/audio/Mixer.h"

namespace backends::web {

class WebAudioOutput : public audio::AudioOutput {
  public:
    // Output frames per ScriptProcessorNode callback: ~43 ms at 48 kHz, which
    // survives a busy main thread on a phone.
    static constexpr int kBlockFrames = 2048;

    // One per page: the page's callbacks reach this output.
    WebAudioOutput();
    ~WebAudioOutput() override;
    WebAudioOutput(const WebAudioOutput&) = delete;
    WebAudioOutput& operator=(const WebAudioOutput&) = delete;

    void Submit(const std::vector<engine::MixVoice>& voices) override;
    void SetMuted(bool muted) override;
    void SetPaused(bool paused) override;

    // The context exists (the player has tapped once).
    bool IsOpen() const { return mixer_ != nullptr; }
    // The page made its context at sampleRate (0: this browser has no Web Audio).
    void Opened(int sampleRate);
    // Mixes the next frames into the block the node copies out; null when silent.
    const float* MixBlock(int frames);

  private:
    std::unique_ptr<audio::Mixer> mixer_;
    std::vector<float> block_;
    bool muted_ = false;
};

}  // namespace backends::web

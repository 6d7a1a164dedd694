/*
 * Plays the mixer's sound through a Web Audio script node. The constructor installs page
 * listeners; the first tap or key makes the context and calls back into Opened, which creates the
 * mixer. From then on the node asks MixBlock for each block and copies it to the browser, while
 * Submit, SetMuted and SetPaused steer what is heard. The page's callbacks find the output through
 * gOutput and get silence when it is null.
 */
#include "backends/web/WebAudioOutput.h"

#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>

#include <algorithm>

#include "engine/core/Log.h"

namespace {

backends::web::WebAudioOutput* gOutput = nullptr;

// clang-format off
// Waits for the first user activation, then makes the context and the node and
// reports the sample rate (0 without Web Audio). Module.ffAudio.context is null until then;
// Module.ffAudio.peak is the loudest sample handed to the browser so far.
EM_JS(void, ff_audio_install, (int blockFrames), {
    var audio = {context: null, node: null, paused: false, peak: 0};
    var open = function() {
        var Context = window.AudioContext || window.webkitAudioContext;
        if (!Context) return 0;
        try {
            audio.context = new Context();
        } catch (e) {
            return 0;
        }
        var node = audio.context.createScriptProcessor(blockFrames, 0, 2);
        node.onaudioprocess = function(event) {
            var out = event.outputBuffer;
            var frames = out.length;
            var left = out.getChannelData(0), right = out.getChannelData(1);
            var block = _ff_web_audio_mix(frames);
            if (!block) {
                left.fill(0);
                right.fill(0);
                return;
            }
            // The block is a byte address and HEAPF32 counts in four-byte floats, so address 4096
            // becomes index 1024. Samples are interleaved, left then right, hence the step of two
            // per frame.
            var at = block >> 2, peak = audio.peak;
            for (var i = 0; i < frames; ++i, at += 2) {
                var l = HEAPF32[at], r = HEAPF32[at + 1];
                left[i] = l;
                right[i] = r;
                peak = Math.max(peak, Math.abs(l), Math.abs(r));
            }
            audio.peak = peak;
        };
        node.connect(audio.context.destination);
        audio.node = node;
        return audio.context.sampleRate | 0;
    };
    audio.unlock = function() {
        if (!audio.context) {
            // Opened runs inside this call, so the mixer is there before the node's first
            // callback. If no context could be made, the listeners go and later taps do not try
            // again.
            _ff_web_audio_opened(open());
            if (!audio.context) audio.remove();
        }
        // The listeners stay after a successful start, so a later tap can resume a context that
        // the browser has suspended, but not one the game has paused.
        if (audio.context && !audio.paused && audio.context.state !== 'running') {
            audio.context.resume().catch(function() {});
        }
    };
    audio.remove = function() {
        ['pointerup', 'click', 'keydown'].forEach(function(type) {
            window.removeEventListener(type, audio.unlock, true);
        });
    };
    ['pointerup', 'click', 'keydown'].forEach(function(type) {
        window.addEventListener(type, audio.unlock, true);
    });
    Module.ffAudio = audio;
});

// Before the first tap there is no context and only the flag is kept; unlock reads it and does not
// call resume while it is set.
EM_JS(void, ff_audio_pause, (int paused), {
    var audio = Module.ffAudio;
    if (!audio) return;
    audio.paused = !!paused;
    if (!audio.context) return;
    var change = paused ? audio.context.suspend() : audio.context.resume();
    change.catch(function() {});
});

EM_JS(void, ff_audio_close, (), {
    var audio = Module.ffAudio;
    if (!audio) return;
    audio.remove();
    if (audio.context) {
        audio.node.disconnect();
        audio.context.close().catch(function() {});
    }
    delete Module.ffAudio;
});
// clang-format on

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE const float* ff_web_audio_mix(int frames) {
    return gOutput ? gOutput->MixBlock(frames) : nullptr;
}

extern "C" EMSCRIPTEN_KEEPALIVE void ff_web_audio_opened(int sampleRate) {
    if (gOutput) gOutput->Opened(sampleRate);
}

namespace backends::web {

// Two floats per frame, left and right: 2048 frames take 4096 floats.
WebAudioOutput::WebAudioOutput() : block_(2 * kBlockFrames) {
    gOutput = this;
    ff_audio_install(kBlockFrames);
}

WebAudioOutput::~WebAudioOutput() {
    // The pointer is cleared only if it still names this output, so a newer one is not cut off.
    if (gOutput == this) gOutput = nullptr;
    ff_audio_close();
}

void WebAudioOutput::Opened(int sampleRate) {
    if (sampleRate <= 0) {
        engine::Log::Write("Audio: no Web Audio in this browser, running silent");
        return;
    }
    // New voices start at the engine's position: what plays already joins in step.
    mixer_ = std::make_unique<audio::Mixer>(sampleRate);
    // Applies a mute that was set before the mixer existed.
    mixer_->SetMuted(muted_);
}

void WebAudioOutput::Submit(const std::vector<engine::MixVoice>& voices) {
    // Voices submitted before the context opens are dropped, not queued.
    if (mixer_) mixer_->Submit(voices);
}

void WebAudioOutput::SetMuted(bool muted) {
    muted_ = muted;
    if (mixer_) mixer_->SetMuted(muted);
}

void WebAudioOutput::SetPaused(bool paused) {
    ff_audio_pause(paused ? 1 : 0);
}

const float* WebAudioOutput::MixBlock(int frames) {
    if (!mixer_) return nullptr;
    // Keeps the mix within block_, which has room for kBlockFrames frames and no more.
    frames = std::clamp(frames, 0, kBlockFrames);
    mixer_->Mix(block_.data(), frames);
    return block_.data();
}

}  // namespace backends::web

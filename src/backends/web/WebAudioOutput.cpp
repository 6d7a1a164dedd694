#include "backends/web/WebAudioOutput.h"

#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>

#include <algorithm>

#include "engine/core/Log.h"

namespace {

backends::web::WebAudioOutput* gOutput = nullptr;

// clang-format off
// Creates the context and the node; returns the sample rate, 0 without Web Audio.
EM_JS(int, ff_audio_open, (int blockFrames), {
    var Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return 0;
    var context;
    try {
        context = new Context();
    } catch (e) {
        return 0;
    }
    var node = context.createScriptProcessor(blockFrames, 0, 2);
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
        var at = block >> 2;
        for (var i = 0; i < frames; ++i, at += 2) {
            left[i] = HEAPF32[at];
            right[i] = HEAPF32[at + 1];
        }
    };
    node.connect(context.destination);
    var audio = {context: context, node: node, paused: false};
    /* A lift, a click or a key is a user activation: the first one unlocks the sound. */
    audio.unlock = function() {
        if (!audio.paused && context.state !== 'running') context.resume().catch(function() {});
    };
    ['pointerup', 'click', 'keydown'].forEach(function(type) {
        window.addEventListener(type, audio.unlock, true);
    });
    Module.ffAudio = audio;
    return context.sampleRate | 0;
});

EM_JS(void, ff_audio_pause, (int paused), {
    var audio = Module.ffAudio;
    if (!audio) return;
    audio.paused = !!paused;
    var change = paused ? audio.context.suspend() : audio.context.resume();
    change.catch(function() {});
});

EM_JS(void, ff_audio_close, (), {
    var audio = Module.ffAudio;
    if (!audio) return;
    ['pointerup', 'click', 'keydown'].forEach(function(type) {
        window.removeEventListener(type, audio.unlock, true);
    });
    audio.node.disconnect();
    audio.context.close().catch(function() {});
    delete Module.ffAudio;
});
// clang-format on

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE const float* ff_web_audio_mix(int frames) {
    return gOutput ? gOutput->MixBlock(frames) : nullptr;
}

namespace backends::web {

WebAudioOutput::WebAudioOutput()
    : sampleRate_(ff_audio_open(kBlockFrames)),
      mixer_(sampleRate_ > 0 ? sampleRate_ : 44100),
      block_(2 * kBlockFrames) {
    if (sampleRate_ > 0) {
        gOutput = this;
    } else {
        engine::Log::Write("Audio: no Web Audio in this browser, running silent");
    }
}

WebAudioOutput::~WebAudioOutput() {
    if (gOutput == this) gOutput = nullptr;
    if (sampleRate_ > 0) ff_audio_close();
}

void WebAudioOutput::SetPaused(bool paused) {
    if (sampleRate_ > 0) ff_audio_pause(paused ? 1 : 0);
}

const float* WebAudioOutput::MixBlock(int frames) {
    frames = std::clamp(frames, 0, kBlockFrames);
    mixer_.Mix(block_.data(), frames);
    return block_.data();
}

}  // namespace backends::web

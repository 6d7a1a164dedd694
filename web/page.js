// The page around the game: loads fingerfall.js, shows the loading state until
// the first frame is on the canvas, and says plainly why when the game cannot
// run. window.fingerfall is a small read-only status record for tests and
// figures; under ?manualframes the test drives the frames with
// fingerfall.frame(timestampMs) instead of requestAnimationFrame.
'use strict';

(function () {
  var STATES = ['START', 'PLAY', 'OVER', 'SaveMeOpen', 'SaveMe'];
  var FIELDS = ['state', 'distance', 'score', 'level', 'lastScore', 'bestScore', 'paused',
                'hidden', 'frames', 'presented', 'width', 'height', 'contextLost',
                'contextRestores', 'storageMemoryOnly', 'heapAllocations'];
  var FLAGS = ['paused', 'hidden', 'contextLost', 'storageMemoryOnly'];
  var loading = document.getElementById('loading');
  var firstFrameMs = null;
  var failed = false;
  // The module's exports exist before its code is ready: calling them sooner throws.
  var ready = false;

  function fail(reason) {
    if (failed) return;
    failed = true;
    loading.classList.add('hidden');
    var needsWebGL = /webgl/i.test(reason);
    document.getElementById('reason').textContent = needsWebGL
      ? 'Fingerfall needs WebGL, which this browser does not offer or has turned off. ' +
        'Try another browser, or turn on hardware acceleration.'
      : 'Fingerfall could not start: ' + reason;
    document.getElementById('message').classList.remove('hidden');
  }

  window.fingerfall = Object.freeze({
    status: function () {
      if (!ready) return null;
      var count = Module._ff_web_status();
      if (!count) return null;
      var status = {};
      for (var i = 0; i < FIELDS.length && i < count; ++i) {
        status[FIELDS[i]] = Module._ff_web_status_value(i);
      }
      status.state = STATES[status.state] || 'NONE';
      FLAGS.forEach(function (flag) { status[flag] = !!status[flag]; });
      status.firstFrameMs = firstFrameMs;
      // 'locked' until the first tap makes the sound, then the context's state.
      var audio = Module.ffAudio;
      status.audio = !audio ? 'none' : audio.context ? audio.context.state : 'locked';
      status.audioPeak = audio ? audio.peak : 0;  // the loudest sample played so far
      status.failed = failed;
      return status;
    },
    // Test hook: one frame at the given timestamp; false unless the page was opened with ?manualframes.
    frame: function (timestampMs) {
      return ready && !!Module._ff_web_frame(timestampMs);
    }
  });

  if (typeof WebAssembly !== 'object') {
    fail('this browser cannot run WebAssembly.');
    return;
  }

  window.Module = {
    print: function (text) { console.log(text); },
    printErr: function (text) { console.warn(text); },
    onRuntimeInitialized: function () {
      performance.mark('fingerfall:runtime');  // code compiled, data unpacked
      ready = true;
    },
    onFirstFrame: function () {
      firstFrameMs = performance.now();
      loading.classList.add('fading');
      setTimeout(function () { loading.classList.add('hidden'); }, 200);
    },
    onFail: fail,
    onAbort: function (what) { fail(String(what)); }
  };

  // After one visit the game starts with no network (served by sw.js).
  if ('serviceWorker' in navigator && window.isSecureContext) {
    navigator.serviceWorker.register('sw.js').catch(function (e) {
      console.warn('The offline copy is unavailable: ' + e);
    });
  }

  // The game's code compiles while fingerfall.js downloads and runs: the runtime
  // asks Module.instantiateWasm for its instance and gets one from this module.
  // A server that does not label the file application/wasm gets the slower path.
  function compileWhole(response) {
    return response.arrayBuffer().then(function (bytes) { return WebAssembly.compile(bytes); });
  }
  var compiled = fetch('fingerfall.wasm').then(function (response) {
    if (!response.ok) throw new Error('fingerfall.wasm: HTTP ' + response.status);
    if (!WebAssembly.compileStreaming) return compileWhole(response);
    var copy = response.clone();
    return WebAssembly.compileStreaming(response).catch(function () { return compileWhole(copy); });
  });
  window.Module.instantiateWasm = function (imports, receiveInstance) {
    compiled
      .then(function (module) {
        return WebAssembly.instantiate(module, imports).then(function (instance) {
          receiveInstance(instance, module);
        });
      })
      .catch(function (e) { fail('the game code could not be loaded (' + e + ').'); });
    return {};  // the exports come later, through receiveInstance
  };

  var script = document.createElement('script');
  script.src = 'fingerfall.js';
  script.onerror = function () { fail('the game files could not be loaded.'); };
  document.body.appendChild(script);
})();

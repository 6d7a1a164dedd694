// The house ads as the page's advertising adapter: our own cards, drawn by the
// game in its canvas (banner strip, interstitial, rewarded video). This file
// only passes the adapter's calls to them; docs/web-ads.md describes the
// adapter every advertising source implements.
'use strict';

(function () {
  var POLL_MS = 100;
  var pending = {};  // placement -> the callback of its open card

  function text(s) {
    var size = Module.lengthBytesUTF8(s) + 1;
    var at = Module._malloc(size);
    Module.stringToUTF8(s, at, size);
    return at;
  }

  function withText(s, f) {
    var at = text(s);
    try { return f(at); } finally { Module._free(at); }
  }

  function ready(placement) {
    return withText(placement, function (p) { return Module._ff_house_ready(p) !== 0; });
  }

  // Answers loaded(true) once the card of placement can be shown.
  function load(placement, loaded) {
    if (ready(placement)) loaded(true);
    else setTimeout(function () { load(placement, loaded); }, POLL_MS);
  }

  // Opens the card; answer(resultCode) when it closes (0 finished, 1 skipped, 2 failed).
  function show(placement, answer) {
    pending[placement] = answer;
    if (!withText(placement, function (p) { return Module._ff_house_show(p); })) {
      delete pending[placement];
      setTimeout(function () { answer(2); }, 0);
    }
  }

  window.fingerfallHouseAds = {
    name: 'house',
    init: function (gameId, testMode) {
      withText(gameId, function (id) { Module._ff_house_init(id, testMode ? 1 : 0); });
    },
    banner: {
      show: function (placement, position) {
        withText(placement, function (p) { Module._ff_house_banner_show(p, position === 'top' ? 1 : 0); });
      },
      hide: function () { Module._ff_house_banner_hide(); },
      // The house banner is laid out in the screen's pixels.
      height: function (cssWidth, cssHeight) {
        var ratio = window.devicePixelRatio || 1;
        return Module._ff_house_banner_height(Math.round(cssWidth * ratio), Math.round(cssHeight * ratio)) / ratio;
      }
    },
    interstitial: {
      load: load,
      show: function (placement, closed) { show(placement, function () { closed(); }); }
    },
    rewarded: {
      load: load,
      show: function (placement, result) {
        show(placement, function (code) { result(['completed', 'skipped', 'failed'][code] || 'failed'); });
      }
    },
    // The game's answer for the card of placement.
    done: function (placement, code) {
      var answer = pending[placement];
      delete pending[placement];
      if (answer) answer(code);
    }
  };
})();

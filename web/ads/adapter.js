// Chooses the page's advertising adapter, here and nowhere else: a network's
// adapter when the page loaded one before this file (it sets
// window.fingerfallAdAdapter), otherwise the house ads. The game talks to
// window.fingerfallAds. docs/web-ads.md describes the adapter.
'use strict';

(function () {
  var METHODS = ['init', 'banner.show', 'banner.hide', 'banner.height', 'interstitial.load',
    'interstitial.show', 'rewarded.load', 'rewarded.show'];

  function missing(adapter) {
    return METHODS.filter(function (path) {
      var value = adapter;
      path.split('.').forEach(function (part) { value = value && value[part]; });
      return typeof value !== 'function';
    });
  }

  var chosen = window.fingerfallAdAdapter;
  if (chosen) {
    var lacks = missing(chosen);
    if (lacks.length) {
      console.warn('Ads: the adapter "' + (chosen.name || '?') + '" lacks ' + lacks.join(', ') +
        '; the house ads are used instead');
      chosen = null;
    }
  }
  window.fingerfallAds = chosen || window.fingerfallHouseAds;
})();

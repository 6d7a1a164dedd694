// The page's advertising adapter: a recorded fake adapter stands in for an ad
// network (injected before the page's scripts, as a network's adapter file
// would be), and the game's banner strip, interstitial and rewarded video go
// through it.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import * as b from './browser.mjs';

const ids = JSON.parse(fs.readFileSync(path.join(import.meta.dirname, '../../assets/settings/ads.json'), 'utf8'));
// The house banner's strip on this phone, so the controls sit where b.at says.
const HOUSE_BANNER_CSS = 163 / 3;
const at = { continue: { x: 195, y: 467 }, houseCardClose: { x: 332, y: 33 } };

let browser;
before(async () => { browser = await b.launch(); });
after(async () => { await browser?.close(); });

// A page whose ad adapter records every call; loads succeed at once, shows wait
// for the test's answer (window.fakeAds.answer(kind, result)).
async function openWithFakeAds(url, bannerCss = HOUSE_BANNER_CSS) {
  const context = await browser.newContext(b.phone);
  await context.addInitScript((bannerCss) => {
    const calls = [];
    const open = {};
    window.fakeAds = {
      calls,
      answer(kind, result) { const f = open[kind]; delete open[kind]; f(result); },
    };
    const load = (kind) => (placement, loaded) => {
      calls.push(kind + '.load ' + placement);
      setTimeout(() => loaded(true), 0);
    };
    const show = (kind) => (placement, done) => { calls.push(kind + '.show ' + placement); open[kind] = done; };
    window.fingerfallAdAdapter = {
      name: 'fake',
      init: (gameId, testMode) => calls.push(`init ${gameId} ${testMode}`),
      banner: {
        show: (placement, position) => calls.push(`banner.show ${placement} ${position}`),
        hide: () => calls.push('banner.hide'),
        height: () => bannerCss,
      },
      interstitial: { load: load('interstitial'), show: show('interstitial') },
      rewarded: { load: load('rewarded'), show: show('rewarded') },
    };
  }, bannerCss);
  const page = await context.newPage();
  const log = [];
  page.on('console', (m) => log.push(m.text()));
  await page.goto(url);
  await b.waitForState(page, 'START');
  return { context, page, cdp: await context.newCDPSession(page), log };
}

const calls = (page) => page.evaluate(() => window.fakeAds.calls);
const waitForCall = (page, call) =>
  page.waitForFunction((call) => window.fakeAds.calls.includes(call), call, { timeout: 10000 });

// CSS rows at the bottom of the canvas holding nothing but the background.
function emptyRowsAtBottom(page) {
  return b.measureScreenshot(page, (px, width, height, pixelRatio) => {
    const at = (x, y) => px.slice((y * width + x) * 4, (y * width + x) * 4 + 3).join();
    const background = at(0, height - 1);
    let y = height - 1;
    for (; y >= 0; --y) {
      let plain = true;
      for (let x = 0; x < width && plain; x += 3) plain = at(x, y) === background;
      if (!plain) break;
    }
    return (height - 1 - y) / pixelRatio;
  });
}

// Taps PLAY, holds the finger for a while, lifts.
async function holdAndLift(game, ms) {
  await b.tap(game.cdp, b.at.play);
  await b.touchStart(game.cdp, b.at.finger);
  await b.waitForState(game.page, 'PLAY');
  await game.page.waitForTimeout(ms);
  await b.touchEnd(game.cdp);
}

// A copy of the site whose first continue offer comes after half a second of play.
function serveEarlyOffer() {
  return b.serveCopy((folder) => {
    // The page ships the scene without its layout.
    b.patchSameLength(path.join(folder, 'fingerfall.data'), '"SaveMeIntervals":[150,',
      '"SaveMeIntervals":[  5,');
  });
}

// Plays to the continue offer and presses its video button.
async function askForTheVideo(game) {
  await holdAndLift(game, 900);
  const offered = await b.waitForState(game.page, 'SaveMeOpen');
  await game.page.waitForTimeout(800);  // the panel slides in
  await b.tap(game.cdp, at.continue);
  return offered;
}

describe('the ad adapter', () => {
  test('the game starts the adapter with its identifiers and keeps the banner\'s height free', async () => {
    const strips = {};
    for (const css of [0, 300]) {
      const game = await openWithFakeAds(b.siteUrl + '?seed=3', css);
      await waitForCall(game.page, 'banner.show banner bottom');
      assert.deepEqual((await calls(game.page)).slice(0, 4), [
        `init ${ids.appStoreGameId} false`, 'interstitial.load interstitial',
        'rewarded.load rewardedVideo', `init ${ids.playStoreGameId} false`]);
      strips[css] = await emptyRowsAtBottom(game.page);
      await game.context.close();
    }
    assert.ok(strips[300] >= 300, `the game keeps out of the banner's 300 px: ${JSON.stringify(strips)}`);
    assert.ok(strips[0] < 300 - 100, `without a banner the game reaches lower: ${JSON.stringify(strips)}`);
  });

  test('an interstitial shows after a run ends, and its close loads the next one', async () => {
    const game = await openWithFakeAds(b.siteUrl + '?seed=3&log');
    await holdAndLift(game, 300);
    await b.waitForState(game.page, 'OVER');
    await waitForCall(game.page, 'interstitial.show interstitial');
    const before = (await calls(game.page)).length;
    await game.page.evaluate(() => window.fakeAds.answer('interstitial'));
    await game.page.waitForFunction(() => window.fakeAds.calls.at(-1) === 'interstitial.load interstitial');
    assert.equal((await calls(game.page)).length, before + 1);
    assert.ok(game.log.includes('Ads: closed interstitial (finished)'), game.log.join('\n'));
    await game.context.close();
  });

  test('a completed rewarded video gives the continue; a skipped or failed one ends the run', async () => {
    const copy = await serveEarlyOffer();
    try {
      for (const [result, state] of [['completed', 'SaveMe'], ['skipped', 'OVER'], ['failed', 'OVER']]) {
        const game = await openWithFakeAds(copy.url + '?seed=3');
        const offered = await askForTheVideo(game);
        await waitForCall(game.page, 'rewarded.show rewardedVideo');
        await game.page.evaluate((result) => window.fakeAds.answer('rewarded', result), result);
        const after = await b.waitForState(game.page, state);
        if (state === 'SaveMe') {
          assert.equal(after.lastScore, 0, `${result}: the run is not over`);
          await b.touchStart(game.cdp, b.at.finger);
          await b.waitForState(game.page, 'PLAY');
        } else {
          assert.equal(after.lastScore, offered.score, `${result}: the run ends with its score`);
        }
        await game.context.close();
      }
    } finally {
      copy.close();
    }
  });

  test('an adapter that lacks part of the interface is refused for the house ads, with a warning', async () => {
    const context = await browser.newContext(b.phone);
    await context.addInitScript(() => {
      window.fingerfallAdAdapter = { name: 'half', init() {}, banner: { show() {}, hide() {}, height: () => 0 } };
    });
    const page = await context.newPage();
    const warnings = [];
    page.on('console', (m) => { if (m.type() === 'warning') warnings.push(m.text()); });
    await page.goto(b.siteUrl + '?seed=3');
    await b.waitForState(page, 'START');
    assert.equal(await page.evaluate(() => window.fingerfallAds.name), 'house');
    assert.ok(warnings.some((w) => /"half" lacks interstitial.load, interstitial.show, rewarded.load, rewarded.show/.test(w)),
      warnings.join('\n'));
    await context.close();
  });

  test('the house adapter: its rewarded card watched to the end gives the continue, closed early ends the run', async () => {
    const copy = await serveEarlyOffer();
    try {
      // The card's close button shows after 2 s; the video lasts 5 s after a fade of 0.8 s.
      for (const [watchMs, state] of [[7000, 'SaveMe'], [3000, 'OVER']]) {
        const context = await browser.newContext(b.phone);
        const page = await context.newPage();
        await page.goto(copy.url + '?seed=3');
        await b.waitForState(page, 'START');
        const game = { context, page, cdp: await context.newCDPSession(page) };
        assert.equal(await game.page.evaluate(() => window.fingerfallAds.name), 'house');
        await askForTheVideo(game);
        await game.page.waitForTimeout(watchMs);
        await b.tap(game.cdp, at.houseCardClose);
        const after = await b.waitForState(game.page, state);
        assert.equal(after.lastScore > 0, state === 'OVER', `watched ${watchMs} ms`);
        await game.context.close();
      }
    } finally {
      copy.close();
    }
  });
});

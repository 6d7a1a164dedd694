// The game on a phone-sized page in Chromium, played with real touches.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import * as b from './browser.mjs';

let browser;
before(async () => { browser = await b.launch(); });
after(async () => { await browser?.close(); });

// Presses the ring and steers left and right for a while, the finger still down.
async function holdAndSteer(game, moves = 12) {
  await b.touchStart(game.cdp, b.at.finger);
  await b.waitForState(game.page, 'PLAY');
  for (let i = 0; i < moves; ++i) {
    await b.touchMove(game.cdp, { x: b.at.finger.x + 40 * Math.sin(i / 2), y: b.at.finger.y - 2 * i });
    await game.page.waitForTimeout(40);
  }
}

// What the browser does when the page goes to the background (a tab switch, the
// phone locked) and comes back.
function setHidden(page, hidden) {
  return page.evaluate((hidden) => {
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (hidden ? 'hidden' : 'visible') });
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => hidden });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
}

// Share of the screenshot's pixels that differ from its top left pixel, and the number of colours.
function picture(page) {
  return b.measureScreenshot(page, (px) => {
    const colours = new Set();
    let differing = 0;
    for (let i = 0; i < px.length; i += 16) {
      const c = (px[i] << 16) | (px[i + 1] << 8) | px[i + 2];
      colours.add(c);
      if (c !== ((px[0] << 16) | (px[1] << 8) | px[2])) ++differing;
    }
    return { differing: differing / (px.length / 16), colours: colours.size };
  });
}

describe('a run on a phone', () => {
  test('PLAY, hold and steer, lift: OVER with the score, and the best score survives a reload', async () => {
    const game = await b.openGame(browser, 'seed=3');
    const start = await b.waitForState(game.page, 'START');
    assert.equal(start.width, 1170, 'drawing buffer = CSS width x pixel ratio');
    assert.equal(start.height, 2532);
    assert.notEqual(start.audio, 'running', 'no sound before the first tap');
    assert.equal(start.audioPeak, 0);

    await b.tap(game.cdp, b.at.play);
    await holdAndSteer(game);
    const playing = await b.status(game.page);
    assert.equal(playing.state, 'PLAY');
    assert.equal(playing.audio, 'running', 'the PLAY tap unlocks the sound');
    // The music (made after the first frame) starts with the run, the one sound this early,
    // and reaches Web Audio.
    await game.page.waitForFunction(() => window.fingerfall.status().audioPeak > 0.05, null, { timeout: 2000 });
    assert.ok(playing.distance > 0);

    await b.touchEnd(game.cdp);
    const over = await b.waitForState(game.page, 'OVER');
    assert.ok(over.score > 0, 'a held run scores');
    assert.equal(over.lastScore, over.score);
    assert.equal(over.bestScore, over.score);

    const shown = await picture(game.page);
    assert.ok(shown.differing > 0.05 && shown.colours > 8, `the canvas is drawn: ${JSON.stringify(shown)}`);

    await game.page.reload();
    const again = await b.waitForState(game.page, 'START');
    assert.equal(again.bestScore, over.score);
    assert.equal(again.lastScore, over.score);
    assert.equal(again.storageMemoryOnly, false);
    assert.deepEqual(game.problems, []);
    await game.context.close();
  });

  test('a system cancel mid-run is no death: SaveMe, and a press resumes the run', async () => {
    const game = await b.openGame(browser, 'seed=5');
    await b.waitForState(game.page, 'START');
    await b.tap(game.cdp, b.at.play);
    await holdAndSteer(game, 4);
    await b.touchCancel(game.cdp);
    const saved = await b.waitForState(game.page, 'SaveMe');
    assert.equal(saved.lastScore, 0, 'the run was not ended');

    await b.touchStart(game.cdp, b.at.finger);
    const resumed = await b.waitForState(game.page, 'PLAY');
    await game.page.waitForFunction((d) => window.fingerfall.status().distance > d, resumed.distance);
    await b.touchEnd(game.cdp);
    await b.waitForState(game.page, 'OVER');
    await game.context.close();
  });

  test('a hidden page pauses the run, which waits for the press that resumes it', async () => {
    const game = await b.openGame(browser, 'seed=7');
    await b.waitForState(game.page, 'START');
    await b.tap(game.cdp, b.at.play);
    await holdAndSteer(game, 4);

    // Headless Chromium keeps every tab visible: the page is told what a phone's browser says.
    await setHidden(game.page, true);
    const hidden = await b.status(game.page);
    assert.equal(hidden.hidden, true);
    assert.equal(hidden.paused, true);
    assert.equal(hidden.state, 'SaveMe', 'leaving the page is not lifting the finger');
    assert.equal(hidden.lastScore, 0);
    await game.page.waitForFunction(() => window.fingerfall.status().audio === 'suspended');
    await b.touchEnd(game.cdp);  // the finger lifts while the page is away: no death
    await game.page.waitForTimeout(300);
    const away = await b.status(game.page);
    assert.equal(away.distance, hidden.distance, 'nothing moves while hidden');
    assert.equal(away.lastScore, 0);

    await setHidden(game.page, false);
    await game.page.waitForFunction(() => !window.fingerfall.status().hidden);
    await game.page.waitForFunction(() => window.fingerfall.status().audio === 'running');
    const back = await b.status(game.page);
    await game.page.waitForTimeout(300);
    const waiting = await b.status(game.page);
    assert.equal(waiting.paused, false);
    assert.equal(waiting.state, 'SaveMe');
    assert.equal(waiting.distance, back.distance, 'nothing moves before the press');

    await b.touchStart(game.cdp, b.at.finger);
    await b.waitForState(game.page, 'PLAY');
    await game.context.close();
  });

  test('long presses, swipes and double taps neither scroll, zoom nor end the run', async () => {
    const game = await b.openGame(browser, 'seed=9');
    await b.waitForState(game.page, 'START');
    await b.tap(game.cdp, b.at.play);
    await b.touchStart(game.cdp, b.at.finger);
    await b.waitForState(game.page, 'PLAY');
    await game.page.waitForTimeout(900);  // a long press
    for (let y = b.at.finger.y; y > 40; y -= 60) await b.touchMove(game.cdp, { x: b.at.finger.x, y });
    for (let y = 40; y < 830; y += 60) await b.touchMove(game.cdp, { x: b.at.finger.x, y });
    const held = await b.status(game.page);
    assert.ok(['PLAY', 'OVER'].includes(held.state), held.state);  // an obstacle may end it, a gesture not
    assert.equal(held.lastScore === 0, held.state === 'PLAY');
    const page = await game.page.evaluate(() => {
      const menu = new MouseEvent('contextmenu', { cancelable: true, bubbles: true });
      const select = new Event('selectstart', { cancelable: true, bubbles: true });
      return {
        scroll: [window.scrollX, window.scrollY, document.scrollingElement.scrollTop],
        scale: window.visualViewport.scale,
        menuAllowed: document.getElementById('canvas').dispatchEvent(menu),
        selectAllowed: document.body.dispatchEvent(select),
      };
    });
    assert.deepEqual(page, { scroll: [0, 0, 0], scale: 1, menuAllowed: false, selectAllowed: false });
    await game.context.close();
  });
});

describe('the frame loop', () => {
  // 3 simulated seconds of a held run, stepped at each display rate.
  const rates = [
    { name: '30 Hz', intervals: [1000 / 30] },
    { name: '60 Hz', intervals: [1000 / 60] },
    { name: '144 Hz', intervals: [1000 / 144] },
    // Variable refresh: a 120 Hz display that misses vsyncs, and one wandering between 90 and 120 Hz.
    { name: '120 Hz with dropped frames', intervals: [8.333, 8.333, 16.667, 8.333, 25, 8.333, 8.333] },
    { name: 'variable 90-120 Hz', intervals: [8.4, 11.0, 9.1, 10.3, 8.6, 11.1, 9.7] },
  ];

  async function distanceAfter(intervals, seconds) {
    const game = await b.openGame(browser, 'seed=11&manualframes');
    const { page, cdp } = game;
    const run = (ms, from) => page.evaluate(({ ms, from, intervals }) => {
      let t = from, i = 0;
      while (t < from + ms) {
        window.fingerfall.frame(t);
        t += intervals[i++ % intervals.length];
      }
      return t;
    }, { ms, from, intervals });
    let t = await run(500, 1000);
    await b.tap(cdp, b.at.play);
    t = await run(100, t);
    await b.touchStart(cdp, b.at.finger);
    t = await run(100, t);
    assert.equal((await b.status(page)).state, 'PLAY');
    const from = (await b.status(page)).distance;
    await run(seconds * 1000, t);
    const s = await b.status(page);
    await game.context.close();
    return { state: s.state, distance: s.distance - from };
  }

  test('the same simulated time covers the same distance at every display rate', async () => {
    const results = [];
    for (const rate of rates) results.push({ name: rate.name, ...(await distanceAfter(rate.intervals, 3)) });
    const reference = results[1].distance;
    for (const r of results) {
      assert.equal(r.state, 'PLAY', `${r.name}: the run goes on`);
      assert.ok(Math.abs(r.distance - reference) <= 0.01 * reference,
        `${r.name}: ${r.distance} against ${reference} at 60 Hz`);
    }
  });

  test('frames are ignored without the manual-frames option', async () => {
    const game = await b.openGame(browser, 'seed=1');
    assert.equal(await game.page.evaluate(() => window.fingerfall.frame(1e9)), false);
    await game.context.close();
  });
});

describe('the page under trouble', () => {
  test('storage that throws leaves the game running on memory', async () => {
    const context = await browser.newContext(b.phone);
    await context.addInitScript(() => {
      Object.defineProperty(window, 'localStorage', {
        get() { throw new DOMException('The operation is insecure.', 'SecurityError'); },
      });
    });
    const page = await context.newPage();
    const log = [];
    page.on('console', (m) => log.push(m.text()));
    await page.goto(b.siteUrl + '?seed=3&log');
    const cdp = await context.newCDPSession(page);
    await b.waitForState(page, 'START');
    await b.tap(cdp, b.at.play);
    await b.touchStart(cdp, b.at.finger);
    await b.waitForState(page, 'PLAY');
    await page.waitForTimeout(300);
    await b.touchEnd(cdp);
    const over = await b.waitForState(page, 'OVER');
    assert.equal(over.storageMemoryOnly, true);
    assert.ok(over.bestScore > 0, 'scores are kept in memory');
    // One line each from the scores and the recorded run, never a line per frame.
    assert.equal(log.filter((l) => /^Browser storage is unavailable \(SecurityError/.test(l)).length, 1, log.join('\n'));
    assert.equal(log.filter((l) => /^Replays: run not saved: .*SecurityError/.test(l)).length, 1, log.join('\n'));
    assert.equal(log.filter((l) => /SecurityError/.test(l)).length, 2, log.join('\n'));
    // The player is told once that the scores stay on this page only.
    await page.waitForFunction(
      () => document.getElementById('toast')?.textContent === 'Scores cannot be saved on this device');
    await context.close();
  });

  test('the buttons of services the browser lacks do nothing harmful', async () => {
    const game = await b.openGame(browser, 'seed=3&log');
    const log = [];
    game.page.on('console', (m) => log.push(m.text()));
    await b.waitForState(game.page, 'START');
    const pages = game.context.pages().length;
    for (const name of ['share', 'screenshot', 'settings', 'settings']) {
      await b.tap(game.cdp, b.at[name]);
      await game.page.waitForTimeout(150);
    }
    const after = await b.status(game.page);
    assert.equal(after.state, 'START');
    assert.ok(after.frames > 0 && !after.failed);
    assert.equal(game.context.pages().length, pages, 'no window opened');
    assert.deepEqual(game.problems, []);
    assert.deepEqual(log.filter((l) => /abort|exception|RuntimeError/i.test(l)), []);
    await b.tap(game.cdp, b.at.play);
    await b.touchStart(game.cdp, b.at.finger);
    await b.waitForState(game.page, 'PLAY');
    await game.context.close();
  });

  test('turning the phone refits the drawing buffer and the picture', async () => {
    const game = await b.openGame(browser, 'seed=3');
    await b.waitForState(game.page, 'START');
    for (const [width, height] of [[844, 390], [390, 700], [390, 844]]) {
      await game.page.setViewportSize({ width, height });
      await game.page.waitForFunction(([w, h]) => {
        const s = window.fingerfall.status();
        return s.width === w && s.height === h;
      }, [width * 3, height * 3]);
      const shown = await picture(game.page);
      assert.ok(shown.differing > 0.02 && shown.colours > 8, `${width}x${height}: ${JSON.stringify(shown)}`);
    }
    await game.context.close();
  });

  test('without WebGL the page says why instead of a blank screen', async () => {
    const context = await browser.newContext(b.phone);
    await context.addInitScript(() => {
      const getContext = HTMLCanvasElement.prototype.getContext;
      HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
        return /webgl/.test(kind) ? null : getContext.call(this, kind, ...rest);
      };
    });
    const page = await context.newPage();
    await page.goto(b.siteUrl + '?seed=3');
    const message = page.locator('#message');
    await message.waitFor({ state: 'visible' });
    assert.match(await message.innerText(), /needs WebGL/);
    assert.equal(await page.locator('#loading').isVisible(), false);
    await context.close();
  });

  test('game code served under another type still starts; code that is missing is said so', async () => {
    const cases = [
      { name: 'octet-stream', serve: async (route) => route.fulfill({
        response: await route.fetch(), headers: { 'content-type': 'application/octet-stream' } }) },
      { name: 'missing', serve: (route) => route.fulfill({ status: 404, body: 'not here' }) },
    ];
    for (const c of cases) {
      const context = await browser.newContext(b.phone);
      await context.route('**/fingerfall.wasm', c.serve);
      const page = await context.newPage();
      await page.goto(b.siteUrl + '?seed=3');
      if (c.name === 'missing') {
        const message = page.locator('#message');
        await message.waitFor({ state: 'visible' });
        assert.match(await message.innerText(), /game code could not be loaded.*404/);
      } else {
        await page.waitForFunction(() => window.fingerfall.status()?.firstFrameMs);
        assert.ok((await b.status(page)).presented > 0, c.name);
      }
      await context.close();
    }
  });

  test('a lost WebGL context is restored and the game draws on', async () => {
    const game = await b.openGame(browser, 'seed=3');
    await b.waitForState(game.page, 'START');
    await game.page.evaluate(() => {
      const gl = document.getElementById('canvas').getContext('webgl');
      window.loseContext = gl.getExtension('WEBGL_lose_context');
      window.loseContext.loseContext();
    });
    await game.page.waitForFunction(() => window.fingerfall.status().contextLost);
    await game.page.evaluate(() => window.loseContext.restoreContext());
    await game.page.waitForFunction(() => window.fingerfall.status().contextRestores === 1);
    const restored = await b.status(game.page);
    await game.page.waitForFunction((n) => window.fingerfall.status().presented > n + 3, restored.presented);
    const shown = await picture(game.page);
    assert.ok(shown.differing > 0.05 && shown.colours > 8, JSON.stringify(shown));
    assert.deepEqual(game.problems, []);
    await game.context.close();
  });
});

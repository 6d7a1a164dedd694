// Vibration in the browser: the game's vibrator reaches navigator.vibrate
// (recorded here: a desktop browser feels nothing), patterns repeat by a timer,
// and where the browser cannot vibrate the vibration switch is hidden.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import * as b from './browser.mjs';

let browser;
before(async () => { browser = await b.launch(); });
after(async () => { await browser?.close(); });

const recordVibrations = (context) => context.addInitScript(() => {
  window.vibrations = [];
  Object.defineProperty(navigator, 'vibrate', {
    configurable: true,
    value: (pattern) => { window.vibrations.push(pattern); return true; },
  });
});
const withoutVibration = (context) => context.addInitScript(() => { delete Navigator.prototype.vibrate; });

// Calls the game's vibrator: count -1 cancels, 0 vibrates for milliseconds.
function vibrate(page, pattern, repeat = -1, milliseconds = 0) {
  return page.evaluate(({ pattern, repeat, milliseconds }) => {
    const at = Module._malloc(8 * Math.max(pattern.length, 1));
    HEAPF64.set(pattern, at >> 3);
    Module._ff_web_vibrate(at, pattern.length || (milliseconds ? 0 : -1), repeat, milliseconds);
    Module._free(at);
  }, { pattern, repeat, milliseconds });
}
const vibrations = (page) => page.evaluate(() => window.vibrations);

// The colour at the vibration switch's place (CSS pixels), over the top of the settings column.
const switchSpot = (page) => b.measureScreenshot(page, (px, width, height, ratio) => {
  const i = (Math.round(333 * ratio) * width + Math.round(58 * ratio)) * 4;
  return [px[i], px[i + 1], px[i + 2]].join();
});

describe('vibration', () => {
  test('lengths, patterns and cancelling reach navigator.vibrate; a pattern repeats by a timer', async () => {
    const game = await b.openGame(browser, 'seed=3', b.phone, recordVibrations);
    await b.waitForState(game.page, 'START');
    await vibrate(game.page, [], -1, 300);
    assert.deepEqual(await vibrations(game.page), [[0, 0, 300]]);

    // Off 50, on 100, off 50, on 100, repeating from the second entry.
    await vibrate(game.page, [50, 100, 50, 100], 1);
    await game.page.waitForFunction(() => window.vibrations.length >= 3, null, { timeout: 2000 });
    assert.deepEqual((await vibrations(game.page)).slice(1, 3), [[0, 50, 100, 50, 100], [100, 50, 100]]);
    await vibrate(game.page, []);
    const stopped = (await vibrations(game.page)).length;
    assert.deepEqual((await vibrations(game.page)).at(-1), 0, 'cancel sends 0');
    await game.page.waitForTimeout(600);
    assert.equal((await vibrations(game.page)).length, stopped, 'no repeat after cancel');
    assert.deepEqual(game.problems, []);
    await game.context.close();
  });

  test('a browser that cannot vibrate hides the vibration switch; one that can shows it', async () => {
    const spots = {};
    for (const [name, prepare] of [['with', recordVibrations], ['without', withoutVibration]]) {
      const game = await b.openGame(browser, 'seed=3', b.phone, prepare);
      await b.waitForState(game.page, 'START');
      await game.page.waitForTimeout(500);
      const folded = await switchSpot(game.page);
      await b.tap(game.cdp, b.at.settings);
      await game.page.waitForTimeout(900);
      spots[name] = { folded, unfolded: await switchSpot(game.page) };
      assert.deepEqual(game.problems, []);
      await game.context.close();
    }
    assert.notEqual(spots.with.unfolded, spots.with.folded, 'the switch is drawn there');
    assert.equal(spots.without.unfolded, spots.without.folded, 'nothing is drawn there');
  });
});

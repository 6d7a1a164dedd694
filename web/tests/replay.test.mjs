// Runs played in the browser are recorded in localStorage, and the native game
// plays a recorded run to the same end.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import * as b from './browser.mjs';

const native = process.env.FF_NATIVE_FINGERFALL ||
  path.join(import.meta.dirname, '..', '..', 'build', 'dev', 'src', 'app', 'fingerfall');

let browser;
before(async () => { browser = await b.launch(); });
after(async () => { await browser?.close(); });

// Taps PLAY, holds and steers the finger a while, lifts: the run is OVER.
async function playRun(game) {
  await b.tap(game.cdp, b.at.play);
  await b.touchStart(game.cdp, b.at.finger);
  await b.waitForState(game.page, 'PLAY');
  for (let i = 0; i < 10; ++i) {
    await b.touchMove(game.cdp, { x: b.at.finger.x + 50 * Math.sin(i / 2), y: b.at.finger.y - 3 * i });
    await game.page.waitForTimeout(40);
  }
  await b.touchEnd(game.cdp);
  return b.waitForState(game.page, 'OVER');
}

function storedReplays(page) {
  return page.evaluate(() => {
    const entries = {};
    for (let i = 0; i < localStorage.length; ++i) {
      const key = localStorage.key(i);
      entries[key] = localStorage.getItem(key);
    }
    return entries;
  });
}

describe('recorded runs', () => {
  test('a run played to OVER is stored, and the native game replays it to the same result', async () => {
    assert.ok(fs.existsSync(native), `${native} is missing: build the dev preset first`);
    const game = await b.openGame(browser, 'seed=11');
    await b.waitForState(game.page, 'START');
    const first = await playRun(game);
    await game.page.reload();  // a new visit numbers its runs on
    await b.waitForState(game.page, 'START');
    const second = await playRun(game);

    const stored = await storedReplays(game.page);
    const index = JSON.parse(stored['fingerfall.replays']);
    assert.deepEqual(index.runs.map((r) => r[0]), [1, 2]);
    assert.ok(stored['fingerfall.prefs'], 'the scores are stored beside the runs');
    const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'ff-webreplay-'));
    try {
      for (const [key, played] of [['fingerfall.replays.run-1', first], ['fingerfall.replays.run-2', second]]) {
        const text = stored[key];
        const recorded = JSON.parse(text).result;
        assert.equal(recorded.state, 'OVER');
        assert.equal(recorded.score, played.score, `${key}: the page's score`);
        const file = path.join(folder, key + '.json');
        fs.writeFileSync(file, text);
        const line = execFileSync(native, ['run', '--headless', '--replay', file], { encoding: 'utf8' }).trim();
        assert.deepEqual(JSON.parse(line), recorded, `${key} replayed natively`);
      }
      // The best so far is kept apart.
      const best = first.score >= second.score ? 'fingerfall.replays.run-1' : 'fingerfall.replays.run-2';
      assert.equal(stored['fingerfall.replays.best'], stored[best]);
    } finally {
      fs.rmSync(folder, { recursive: true, force: true });
    }
    assert.deepEqual(game.problems, []);
    await game.context.close();
  });

  test('a full storage refuses the run with one line, and the scores are still saved', async () => {
    const context = await browser.newContext(b.phone);
    await context.addInitScript(() => {
      const setItem = Storage.prototype.setItem;
      Storage.prototype.setItem = function (key, value) {
        if (key.startsWith('fingerfall.replays')) throw new DOMException('The quota has been exceeded.', 'QuotaExceededError');
        return setItem.call(this, key, value);
      };
    });
    const page = await context.newPage();
    const log = [];
    page.on('console', (m) => log.push(m.text()));
    await page.goto(b.siteUrl + '?seed=3&log');
    const game = { page, cdp: await context.newCDPSession(page) };
    await b.waitForState(page, 'START');
    const over = await playRun(game);
    assert.equal(over.storageMemoryOnly, false);
    const refused = log.filter((l) => /Replays/.test(l));
    assert.equal(refused.length, 1, log.join('\n'));
    assert.match(refused[0], /^Replays: run not saved: QuotaExceededError/);
    const stored = await storedReplays(page);
    assert.deepEqual(Object.keys(stored).filter((k) => k.startsWith('fingerfall.replays')), []);
    await page.reload();
    assert.equal((await b.waitForState(page, 'START')).bestScore, over.score);
    await context.close();
  });

  test('under ?replays each kept run downloads as its file', async () => {
    const context = await browser.newContext({ ...b.phone, acceptDownloads: true });
    const page = await context.newPage();
    await page.goto(b.siteUrl + '?seed=5&replays');
    const game = { page, cdp: await context.newCDPSession(page) };
    await b.waitForState(page, 'START');
    await page.tap('#replays > button');
    assert.equal(await page.textContent('#replays li'), 'No runs recorded yet');
    await page.tap('#replays > button');
    const over = await playRun(game);
    await page.tap('#replays > button');
    assert.deepEqual(await page.locator('#replays li').allTextContents(), ['run-1', 'best']);
    const [download] = await Promise.all([page.waitForEvent('download'), page.tap('#replays li >> text=run-1')]);
    assert.equal(download.suggestedFilename(), 'fingerfall-run-1.json');
    const text = fs.readFileSync(await download.path(), 'utf8');
    assert.equal(text, (await storedReplays(page))['fingerfall.replays.run-1']);
    assert.equal(JSON.parse(text).result.score, over.score);
    await context.close();
  });
});

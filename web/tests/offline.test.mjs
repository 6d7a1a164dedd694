// The installable game: manifest, icons and a service worker that lets the game
// start and play with no network after one visit.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import * as b from './browser.mjs';

let browser;
before(async () => { browser = await b.launch(); });
after(async () => { await browser?.close(); });

// Waits until the worker has filled its cache and controls the page.
async function controlled(page) {
  await page.evaluate(() => navigator.serviceWorker.ready);
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
}

describe('installable and offline', () => {
  test('the manifest and the worker pass the browser installability rules', async () => {
    // A browser context of the tests is a private profile, which may never install
    // anything: the rules are checked in an ordinary profile of its own.
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'ff-profile-'));
    const context = await b.launchProfile(profile);
    const page = context.pages()[0] || await context.newPage();
    await page.goto(b.siteUrl);
    await controlled(page);
    const cdp = await context.newCDPSession(page);
    const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
    assert.deepEqual(installabilityErrors.map((e) => e.errorId), []);
    await context.close();
    fs.rmSync(profile, { recursive: true, force: true });

    const game = await b.openGame(browser);
    await controlled(game.page);
    const manifest = await (await game.page.request.get(b.siteUrl + 'manifest.webmanifest')).json();
    assert.equal(manifest.orientation, 'portrait');
    assert.equal(manifest.theme_color, await game.page.evaluate(
      () => document.querySelector('meta[name=theme-color]').content));
    for (const size of [192, 512]) {
      const icon = manifest.icons.find((i) => i.sizes === `${size}x${size}`);
      const shown = await game.page.evaluate(async (src) => {
        const image = new Image();
        image.src = src;
        await image.decode();
        return [image.naturalWidth, image.naturalHeight];
      }, icon.src);
      assert.deepEqual(shown, [size, size], icon.src);
    }
    const caches = await game.page.evaluate(() => caches.keys());
    assert.equal(caches.length, 1, `one cache for one build: ${caches}`);
    assert.match(caches[0], /^fingerfall-[0-9a-f]{16}$/);
    await game.context.close();
  });

  test('after one visit the page reloads with no network and a run plays to OVER', async () => {
    const game = await b.openGame(browser, 'seed=3');
    await controlled(game.page);
    await game.context.setOffline(true);
    const started = Date.now();
    await game.page.reload();
    const start = await b.waitForState(game.page, 'START');
    console.log(`first frame from the worker's cache: ${Math.round(start.firstFrameMs)} ms after navigation` +
      ` (${Date.now() - started} ms to START seen by the test)`);

    await b.tap(game.cdp, b.at.play);
    await b.touchStart(game.cdp, b.at.finger);
    await b.waitForState(game.page, 'PLAY');
    await game.page.waitForTimeout(300);
    await b.touchEnd(game.cdp);
    const over = await b.waitForState(game.page, 'OVER');
    assert.ok(over.score > 0);
    assert.deepEqual(game.problems, []);
    await game.context.close();
  });

  test('a new build replaces the old cache on the next visit', async () => {
    const copy = await b.serveCopy();
    try {
      const context = await browser.newContext(b.phone);
      const page = await context.newPage();
      await page.goto(copy.url);
      await controlled(page);
      const first = await page.evaluate(() => caches.keys());

      // What a new build does to the worker: its files hash to another version.
      const worker = path.join(copy.folder, 'sw.js');
      fs.writeFileSync(worker, fs.readFileSync(worker, 'utf8').replace(/'[0-9a-f]{16}'/, "'0123456789abcdef'"));
      await page.reload();
      await page.waitForFunction(async () => {
        const names = await caches.keys();
        return names.length === 1 && names[0] === 'fingerfall-0123456789abcdef';
      }, null, { timeout: 10000 });
      assert.equal(first.length, 1);
      assert.notEqual(first[0], 'fingerfall-0123456789abcdef');
      await context.close();
    } finally {
      copy.close();
    }
  });
});

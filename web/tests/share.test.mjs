// Sharing in the browser: the screenshot as a PNG file through Web Share (a
// recorded stub: headless Chromium has none), a cancelled sheet as no failure,
// and the fallbacks without Web Share: the clipboard for text, a download for
// the screenshot, each with a toast.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import * as b from './browser.mjs';

let browser;
before(async () => { browser = await b.launch(); });
after(async () => { await browser?.close(); });

const settings = JSON.parse(fs.readFileSync(path.join(import.meta.dirname, '../../assets/settings/services.json'), 'utf8'));

// The page with Web Share as given: 'files' (records, shares files), 'cancel'
// (the player closes the sheet) or 'none' (no Web Share at all).
// query: the page's query string; under manualframes the test runs the frames.
async function openGame(webShare, query = '') {
  const context = await browser.newContext({ ...b.phone, acceptDownloads: true });
  await context.grantPermissions(['clipboard-read', 'clipboard-write'], { origin: new URL(b.siteUrl).origin });
  await context.addInitScript((webShare) => {
    window.shared = [];
    if (webShare === 'none') {
      delete Navigator.prototype.share;
      delete Navigator.prototype.canShare;
      return;
    }
    navigator.canShare = (data) => !!data;
    navigator.share = async (data) => {
      const files = await Promise.all((data.files || []).map(async (f) => ({
        name: f.name, type: f.type, head: Array.from(new Uint8Array(await f.slice(0, 8).arrayBuffer())), size: f.size,
      })));
      window.shared.push({ title: data.title, text: data.text, files });
      if (webShare === 'cancel') throw new DOMException('Share canceled', 'AbortError');
    };
  }, webShare);
  const page = await context.newPage();
  const warnings = [];
  page.on('console', (m) => { if (m.type() === 'warning') warnings.push(m.text()); });
  await page.goto(b.siteUrl + (query ? '?' + query : ''));
  if (query.includes('manualframes')) await page.waitForFunction(() => window.fingerfall.status() !== null);
  else await page.waitForFunction(() => window.fingerfall.status()?.state === 'START');
  const cdp = await context.newCDPSession(page);
  const toast = () => page.evaluate(() => {
    const t = document.getElementById('toast');
    return t && t.classList.contains('shown') ? t.textContent : null;
  });
  return { context, page, cdp, warnings, toast };
}

const PNG = [0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a];

describe('sharing', () => {
  test('the screenshot share hands a PNG file to Web Share; the text share its text', async () => {
    const game = await openGame('files');
    await b.tap(game.cdp, b.at.screenshot);
    await game.page.waitForFunction(() => window.shared.length === 1, null, { timeout: 5000 });
    await b.tap(game.cdp, b.at.share);
    await game.page.waitForFunction(() => window.shared.length === 2, null, { timeout: 5000 });
    const [screenshot, text] = await game.page.evaluate(() => window.shared);
    assert.equal(screenshot.files.length, 1);
    assert.equal(screenshot.files[0].type, 'image/png');
    assert.equal(screenshot.files[0].name, 'screenshot.png');
    assert.deepEqual(screenshot.files[0].head, PNG);
    assert.ok(screenshot.files[0].size > 1000);
    assert.deepEqual(text.files, []);
    assert.equal(text.text, settings.shareBody);
    assert.equal(await game.toast(), null, 'the sheet was shown: no toast');
    await game.context.close();
  });

  test('a screenshot that falls in a step catching up on a late frame is still shared', async () => {
    const game = await openGame('files', 'manualframes');
    let t = await b.runFrames(game.page, 60, 120, 1000);
    assert.equal((await b.status(game.page)).state, 'START');
    await b.tap(game.cdp, b.at.screenshot);
    // Every frame nine display periods late (a slow phone): nine steps a
    // frame, only the last one drawn. The picture is taken half a second on.
    const shared = await game.page.evaluate(async (t) => {
      for (let i = 0; i < 40 && window.shared.length === 0; ++i) {
        window.fingerfall.frame(t += 150);
        await new Promise((done) => setTimeout(done, 10));
      }
      return window.shared.length;
    }, t);
    assert.equal(shared, 1, 'the screenshot reached Web Share');
    const [screenshot] = await game.page.evaluate(() => window.shared);
    assert.equal(screenshot.files[0].type, 'image/png');
    assert.ok(screenshot.files[0].size > 1000);
    assert.deepEqual(game.warnings.filter((w) => /Share/.test(w)), []);
    await game.context.close();
  });

  test('a cancelled share is no failure: no fallback, no warning, and the game goes on', async () => {
    const game = await openGame('cancel');
    let downloads = 0;
    game.page.on('download', () => ++downloads);
    await b.tap(game.cdp, b.at.screenshot);
    await game.page.waitForFunction(() => window.shared.length === 1, null, { timeout: 5000 });
    await b.tap(game.cdp, b.at.share);
    await game.page.waitForFunction(() => window.shared.length === 2, null, { timeout: 5000 });
    await game.page.waitForTimeout(300);
    assert.equal(downloads, 0);
    assert.equal(await game.toast(), null);
    assert.deepEqual(game.warnings.filter((w) => /Share/.test(w)), []);
    assert.equal(await game.page.evaluate(() => navigator.clipboard.readText()), '', 'nothing copied');
    assert.equal((await b.status(game.page)).state, 'START');
    await game.context.close();
  });

  test('without Web Share the text reaches the clipboard and the screenshot downloads, each with a toast', async () => {
    const game = await openGame('none');
    await b.tap(game.cdp, b.at.share);
    await game.page.waitForFunction(() => document.getElementById('toast')?.classList.contains('shown'));
    assert.equal(await game.toast(), 'Copied to the clipboard');
    assert.equal(await game.page.evaluate(() => navigator.clipboard.readText()), settings.shareBody);

    const download = game.page.waitForEvent('download', { timeout: 5000 });
    await b.tap(game.cdp, b.at.screenshot);
    const file = await download;
    assert.equal(file.suggestedFilename(), 'screenshot.png');
    const bytes = fs.readFileSync(await file.path());
    assert.deepEqual(Array.from(bytes.subarray(0, 8)), PNG);
    assert.equal(await game.toast(), 'Screenshot saved to your downloads');
    await game.context.close();
  });
});

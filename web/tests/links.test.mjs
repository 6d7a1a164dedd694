// The link buttons open the settings' addresses in new tabs that get no handle
// on the game; a link with another scheme than https opens nothing.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import * as b from './browser.mjs';

let browser;
before(async () => { browser = await b.launch(); });
after(async () => { await browser?.close(); });

const settings = JSON.parse(fs.readFileSync(path.join(import.meta.dirname, '../../assets/settings/services.json'), 'utf8'));

// Opens the game with every https page answered by a stub (nothing leaves the machine).
async function openWithStubbedWeb(url) {
  const context = await browser.newContext(b.phone);
  await context.route(/^https:/, (route) => route.fulfill({ contentType: 'text/html', body: '<title>elsewhere</title>' }));
  const page = await context.newPage();
  const logs = [];
  page.on('console', (m) => logs.push(m.text()));
  await page.goto(url);
  await page.waitForFunction(() => window.fingerfall.status()?.state === 'START');
  const cdp = await context.newCDPSession(page);
  return { context, page, cdp, logs };
}

describe('links', () => {
  test('rate, social page and privacy policy open their addresses in a new tab with no opener', async () => {
    const game = await openWithStubbedWeb(b.siteUrl);
    const cases = [
      { button: 'rate', url: settings.storeWebPage },
      { button: 'like', url: settings.pageLink },
      { button: 'privacy', url: settings.privacyPolicyUrl },
    ];
    for (const c of cases) {
      const opened = game.context.waitForEvent('page');
      await b.tap(game.cdp, b.at[c.button]);
      const tab = await opened;
      await tab.waitForURL(c.url);
      assert.equal(await tab.evaluate(() => window.opener), null, `${c.button}: noopener`);
      await tab.close();
    }
    assert.equal((await b.status(game.page)).state, 'START', 'opening a link is not a failure');
    await game.context.close();
  });

  test('a javascript: link in the settings opens nothing and says why', async () => {
    const copy = await b.serveCopy((folder) => {
      const from = `"privacyPolicyUrl": "${settings.privacyPolicyUrl}"`;
      const bad = 'javascript:alert(1)//';
      b.patchSameLength(path.join(folder, 'fingerfall.data'), from,
        `"privacyPolicyUrl": "${bad}${' '.repeat(from.length - bad.length - 22)}"`);
    });
    try {
      const game = await openWithStubbedWeb(copy.url + '?log');
      let opened = 0;
      game.context.on('page', () => ++opened);
      game.page.on('dialog', (d) => { ++opened; d.dismiss(); });
      await b.tap(game.cdp, b.at.privacy);
      await game.page.waitForTimeout(1000);
      assert.equal(opened, 0);
      assert.ok(game.logs.some((l) => /^Link refused.*javascript/.test(l)), game.logs.join('\n'));
      await game.context.close();
    } finally {
      copy.close();
    }
  });
});

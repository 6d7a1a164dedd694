// The connectivity probe asks the network itself: an answer means connected,
// an offline browser means not connected, whatever the service worker holds.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import * as b from './browser.mjs';

let browser;
before(async () => { browser = await b.launch(); });
after(async () => { await browser?.close(); });

const settings = JSON.parse(fs.readFileSync(path.join(import.meta.dirname, '../../assets/settings/services.json'), 'utf8'));

// Opens the game with ?log, online with the probe's site answered on this machine
// (nothing leaves it), or reloaded offline after one visit; returns the probe's log line.
async function probeResult({ offline }) {
  const context = await browser.newContext(b.phone);
  let asked = 0;
  if (!offline) await context.route(settings.probeUrl, (route) => { ++asked; route.fulfill({ body: 'ok' }); });
  const page = await context.newPage();
  const logs = [];
  page.on('console', (m) => logs.push(m.text()));
  await page.goto(b.siteUrl + '?log');
  await page.evaluate(() => navigator.serviceWorker.ready);
  if (offline) {
    await context.setOffline(true);
    logs.length = 0;
    await page.reload();
  }
  await page.waitForFunction(() => window.fingerfall.status()?.state === 'START');
  const line = () => logs.find((l) => /ConnectionUtils --- (Not )?Connected!/.test(l));
  for (let i = 0; i < 100 && !line(); ++i) await page.waitForTimeout(100);
  await context.close();
  return { line: line(), asked };
}

describe('connectivity probe', () => {
  test('an answered probe is connected', async () => {
    const { line, asked } = await probeResult({ offline: false });
    assert.match(line, /--- Connected!/);
    assert.ok(asked >= 1);
  });

  test('offline is not connected, even with the game in the worker cache', async () => {
    const { line } = await probeResult({ offline: true });
    assert.match(line, /--- Not Connected!/);
  });
});

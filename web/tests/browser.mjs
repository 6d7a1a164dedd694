// Opens the game in Debian's Chromium through playwright-core: a phone context
// (390x844 CSS pixels at 3x, touch), real touches through the DevTools
// protocol, and the page's status record.
import { spawn } from 'node:child_process';
import { once } from 'node:events';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { chromium } from 'playwright-core';

export const siteUrl = process.env.FF_SITE_URL;
if (!siteUrl) throw new Error('FF_SITE_URL is not set: run the browser tests through web/tests/run');

export const phone = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true };

// Where the game's controls are on the phone screen, in CSS pixels.
export const at = {
  play: { x: 195, y: 438 },
  finger: { x: 195, y: 697 },
  settings: { x: 58, y: 539 },
  like: { x: 126, y: 539 },
  rate: { x: 195, y: 539 },
  share: { x: 264, y: 539 },
  screenshot: { x: 332, y: 539 },
  privacy: { x: 195, y: 586 },
};

const chromiumOptions = {
  executablePath: process.env.FF_CHROMIUM || '/usr/bin/chromium',
  args: ['--disable-background-networking', '--disable-component-update', '--disable-sync',
    '--no-first-run', '--disable-quic'],
};

export async function launch() {
  return chromium.launch(chromiumOptions);
}

// A phone context in an ordinary (not private) browser profile kept in folder.
export async function launchProfile(folder) {
  return chromium.launchPersistentContext(folder, { ...chromiumOptions, ...phone });
}

// A page of the game in a fresh context; query is the page's query string ("seed=3&manualframes").
// before(context), when given, runs before the page opens (e.g. to add init scripts).
export async function openGame(browser, query = '', contextOptions = phone, before = async () => {}) {
  const context = await browser.newContext(contextOptions);
  await before(context);
  const page = await context.newPage();
  const problems = [];
  page.on('pageerror', (e) => problems.push(e.message));
  await page.goto(siteUrl + (query ? '?' + query : ''));
  await page.waitForFunction(() => {
    const s = window.fingerfall.status();
    return s !== null || document.getElementById('message').offsetParent !== null;
  });
  const cdp = await context.newCDPSession(page);
  return { context, page, cdp, problems };
}

export function status(page) {
  return page.evaluate(() => window.fingerfall.status());
}

export async function waitForState(page, state, timeout = 10000) {
  // status() is null until the game is ready.
  await page.waitForFunction((wanted) => window.fingerfall.status()?.state === wanted, state, { timeout });
  return status(page);
}

function touch(cdp, type, points) {
  return cdp.send('Input.dispatchTouchEvent', {
    type,
    touchPoints: points.map((p) => ({ x: p.x, y: p.y, id: 1, radiusX: 4, radiusY: 4, force: 1 })),
  });
}

export const touchStart = (cdp, p) => touch(cdp, 'touchStart', [p]);
export const touchMove = (cdp, p) => touch(cdp, 'touchMove', [p]);
export const touchEnd = (cdp) => touch(cdp, 'touchEnd', []);
export const touchCancel = (cdp) => touch(cdp, 'touchCancel', []);

export async function tap(cdp, p) {
  await touchStart(cdp, p);
  await touchEnd(cdp);
}

// Under ?manualframes: count frames at the given rate, from timestamp startMs; returns the next timestamp.
export async function runFrames(page, hz, count, startMs) {
  return page.evaluate(({ hz, count, startMs }) => {
    let t = startMs;
    for (let i = 0; i < count; ++i, t += 1000 / hz) window.fingerfall.frame(t);
    return t;
  }, { hz, count, startMs });
}

// A copy of the built site on a server of its own, for tests that change the
// build: change(folder) edits the copy before it is served. Returns { url, folder, close }.
export async function serveCopy(change = () => {}) {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'ff-site-'));
  fs.cpSync(process.env.FF_SITE_DIR, folder, { recursive: true });
  change(folder);
  const server = spawn('python3', [path.join(import.meta.dirname, '..', 'serve.py'), folder, '--port', '0', '--quiet']);
  const url = (await once(server.stdout, 'data'))[0].toString().trim();
  return {
    url,
    folder,
    close: () => {
      server.kill();
      fs.rmSync(folder, { recursive: true, force: true });
    },
  };
}

// Replaces text in a file of the site with text of the same length: the
// preloaded assets are one packed file, so lengths must not change.
export function patchSameLength(file, from, to) {
  if (from.length !== to.length) throw new Error(`patch lengths differ: ${from.length} != ${to.length}`);
  const bytes = fs.readFileSync(file);
  const at = bytes.indexOf(from);
  if (at < 0) throw new Error(`${from} is not in ${file}`);
  bytes.write(to, at, 'latin1');
  fs.writeFileSync(file, bytes);
}

// Runs measure(px, width, height, pixelRatio) in the page on the RGBA pixels of a
// screenshot and returns its answer. measure must use nothing from outside itself.
export async function measureScreenshot(page, measure) {
  const png = (await page.screenshot()).toString('base64');
  return page.evaluate(`(async () => {
    const image = new Image();
    image.src = 'data:image/png;base64,${png}';
    await image.decode();
    const canvas = new OffscreenCanvas(image.width, image.height);
    const g = canvas.getContext('2d');
    g.drawImage(image, 0, 0);
    const px = g.getImageData(0, 0, image.width, image.height).data;
    return (${measure})(px, image.width, image.height, window.devicePixelRatio);
  })()`);
}

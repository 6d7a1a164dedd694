// Figures of the browser game, measured in headless Chromium on loopback (not a
// test: timings vary with the machine). Serve a site with web/serve.py and run
//   FF_SITE_URL=ADDRESS node web/tests/measure.mjs [--allocations]
// Prints the time from navigation to the first frame (median of 7 loads), the
// medians of its steps (files received, then the page's marks), the same time
// when the service worker's offline copy serves the files (7 reloads), and the
// CPU time of one frame (step, draw list and WebGL calls) in a held run, timed over
// batches of manually fed frames. With --allocations (a site built from the
// fingerfall_web_measure target) also the heap allocations per steady frame and
// the step plus draw-list build alone (the draw list built, not drawn).
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import * as b from './browser.mjs';

const allocations = process.argv.includes('--allocations');
const median = (xs) => [...xs].sort((p, q) => p - q)[Math.floor(xs.length / 2)];
const browser = await b.launch();

// The moments of one start-up, in ms from navigation: the game's files
// received (resource timing), then the page's own marks (fingerfall:NAME).
const startUp = () => {
  const moments = {};
  for (const r of performance.getEntriesByType('resource')) {
    const file = r.name.match(/fingerfall\.(js|wasm|data)$/);
    if (file) moments[file[1] + ' received'] = r.responseEnd;
  }
  for (const m of performance.getEntriesByType('mark'))
    if (m.name.startsWith('fingerfall:')) moments[m.name.slice(11)] = m.startTime;
  return moments;
};

const firstFrames = [];
const moments = {};
for (let i = 0; i < 7; ++i) {
  const context = await browser.newContext(b.phone);
  const page = await context.newPage();
  await page.goto(b.siteUrl + '?seed=3');
  await page.waitForFunction(() => window.fingerfall.status()?.firstFrameMs);
  firstFrames.push((await b.status(page)).firstFrameMs);
  for (const [name, ms] of Object.entries(await page.evaluate(startUp)))
    (moments[name] ??= []).push(ms);
  await context.close();
}
const startUpMs = Object.fromEntries(Object.entries(moments)
  .map(([name, all]) => [name, Math.round(median(all) * 10) / 10])
  .sort((p, q) => p[1] - q[1]));

// Reloads served from the offline copy, in an ordinary profile of its own (a
// private one keeps no worker).
const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'ff-measure-'));
const installed = await b.launchProfile(profile);
const cachedPage = installed.pages()[0] || await installed.newPage();
await cachedPage.goto(b.siteUrl + '?seed=3');
await cachedPage.evaluate(() => navigator.serviceWorker.ready);
await cachedPage.waitForFunction(() => navigator.serviceWorker.controller !== null);
const fromOfflineCopy = [];
for (let i = 0; i < 7; ++i) {
  await cachedPage.reload();
  await cachedPage.waitForFunction(() => window.fingerfall.status()?.firstFrameMs);
  fromOfflineCopy.push((await b.status(cachedPage)).firstFrameMs);
}
await installed.close();
fs.rmSync(profile, { recursive: true, force: true });

const game = await b.openGame(browser, 'seed=3&manualframes');
let t = await b.runFrames(game.page, 60, 30, 1000);
await b.tap(game.cdp, b.at.play);
t = await b.runFrames(game.page, 60, 5, t);
await b.touchStart(game.cdp, b.at.finger);
t = await b.runFrames(game.page, 60, 60, t);  // warm up: pools, first spawns
const batches = await game.page.evaluate(({ start, allocations }) => {
  const out = [];
  let t = start;
  for (let batch = 0; batch < 5; ++batch) {
    const before = allocations ? window.fingerfall.status().heapAllocations : 0;
    const began = performance.now();
    for (let i = 0; i < 60; ++i, t += 1000 / 60) window.fingerfall.frame(t);
    const ms = (performance.now() - began) / 60;
    const s = window.fingerfall.status();
    let stepMs = null;
    if (allocations) {
      const stepped = performance.now();
      Module._ff_web_measure_steps(60);
      stepMs = (performance.now() - stepped) / 60;
    }
    out.push({ msPerFrame: ms, stepMs, allocationsPerFrame: allocations ? (s.heapAllocations - before) / 60 : null, state: s.state });
  }
  return out;
}, { start: t, allocations });
await browser.close();

console.log(JSON.stringify({
  firstFrameMs: { median: median(firstFrames), all: firstFrames.map(Math.round) },
  firstFrameFromOfflineCopyMs: { median: median(fromOfflineCopy), all: fromOfflineCopy.map(Math.round) },
  startUpMs,
  frameMs: { median: median(batches.map((x) => x.msPerFrame)), batches },
  stepAndDrawListMs: allocations ? median(batches.map((x) => x.stepMs)) : null,
}, null, 1));

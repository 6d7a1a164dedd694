// Pictures of the browser game for the documentation (not a test). Serve a site
// with web/serve.py, then: FF_SITE_URL=ADDRESS node web/tests/screenshots.mjs [FOLDER]
// The start screen on a phone (390x844 at 3x), a 9:16 screen (360x640 at 3x), a
// 4:3 tablet (768x1024 at 2x) and a phone turned sideways; on the phone also the
// settings unfolded, a run with several groups on screen, the continue offer
// counting down and the game over with a new best after it.
import fs from 'node:fs';
import * as b from './browser.mjs';

const folder = process.argv[2] || 'docs/screenshots';
const screens = [
  { name: 'web-phone', viewport: { width: 390, height: 844 }, deviceScaleFactor: 3 },
  { name: 'web-9x16', viewport: { width: 360, height: 640 }, deviceScaleFactor: 3 },
  { name: 'web-tablet', viewport: { width: 768, height: 1024 }, deviceScaleFactor: 2 },
  { name: 'web-landscape', viewport: { width: 844, height: 390 }, deviceScaleFactor: 3 },
];
// The run plays the open-field copy of the default scene (the same groups, but
// harmless), as the desktop pictures do, so a scripted finger lives past 150 and
// is offered the continue. It replaces the scene in the page's file system just
// before the game starts.
const openField = fs.readFileSync(new URL('../../tests/fixtures/app/open_field.json', import.meta.url), 'utf8');
async function useOpenField(context) {
  await context.addInitScript((scene) => {
    let module;
    Object.defineProperty(window, 'Module', {
      configurable: true,
      get: () => module,
      set: (value) => {
        if (value && !value.openFieldScene) {
          const initialized = value.onRuntimeInitialized;
          value.openFieldScene = true;
          value.onRuntimeInitialized = function () {
            FS.writeFile('/assets/scenes/main.json', scene);
            if (initialized) initialized();
          };
        }
        module = value;
      },
    });
  }, openField);
}

// Points of the phone page (CSS pixels): the held finger and the continue panel's skip.
const hold = { x: 195, y: 554 };
const skip = { x: 195, y: 525 };
const sweep = [0, 22, 43, 65, 43, 22, 0, -22, -43, -65, -43, -22];

async function shoot(page, name) {
  await page.screenshot({ path: `${folder}/${name}.png` });
  console.log(`${folder}/${name}.png`);
}

// Settings, a held run swept left and right past 150, the continue offer when
// the finger lifts, and the result screen after skipping it.
async function playThrough({ page, cdp }) {
  await b.tap(cdp, b.at.settings);
  await page.waitForTimeout(800);
  await shoot(page, 'web-phone-settings');
  await b.tap(cdp, b.at.settings);
  await page.waitForTimeout(500);
  await b.tap(cdp, b.at.play);
  await page.waitForTimeout(600);
  await b.touchStart(cdp, hold);
  const started = Date.now();
  let shotPlay = false;
  const past150 = async () => Date.now() - started > 20000 && (await b.status(page)).distance > 160;
  for (let i = 0; !(await past150()) && Date.now() - started < 40000; ++i) {
    await b.touchMove(cdp, { x: hold.x + sweep[i % sweep.length], y: hold.y });
    await page.waitForTimeout(300);
    if (!shotPlay && Date.now() - started > 12500) {
      await shoot(page, 'web-phone-play');
      shotPlay = true;
    }
  }
  await b.touchEnd(cdp);
  await page.waitForTimeout(1600);
  await shoot(page, 'web-phone-continue');
  await b.tap(cdp, skip);
  await b.waitForState(page, 'OVER');
  await page.waitForTimeout(1200);
  await shoot(page, 'web-phone-over');
}

const browser = await b.launch();
for (const screen of screens) {
  const phone = screen.name === 'web-phone';
  const game = await b.openGame(browser, 'seed=3', { ...b.phone, ...screen }, phone ? useOpenField : undefined);
  await b.waitForState(game.page, 'START');
  await game.page.waitForTimeout(3000);  // the house banner loads
  await shoot(game.page, screen.name);
  if (phone) await playThrough(game);
  await game.context.close();
}
await browser.close();

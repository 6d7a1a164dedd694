// Pictures of the browser game for the documentation (not a test). Serve a site
// with web/serve.py, then: FF_SITE_URL=ADDRESS node web/tests/screenshots.mjs [FOLDER]
// The start screen on a phone (390x844 at 3x), a 9:16 screen (360x640 at 3x), a
// 4:3 tablet (768x1024 at 2x) and a phone turned sideways; on the phone also the
// settings unfolded, a run under way and the game over after it.
import * as b from './browser.mjs';

const folder = process.argv[2] || 'docs/screenshots';
const screens = [
  { name: 'web-phone', viewport: { width: 390, height: 844 }, deviceScaleFactor: 3 },
  { name: 'web-9x16', viewport: { width: 360, height: 640 }, deviceScaleFactor: 3 },
  { name: 'web-tablet', viewport: { width: 768, height: 1024 }, deviceScaleFactor: 2 },
  { name: 'web-landscape', viewport: { width: 844, height: 390 }, deviceScaleFactor: 3 },
];
async function shoot(page, name) {
  await page.screenshot({ path: `${folder}/${name}.png` });
  console.log(`${folder}/${name}.png`);
}

// Settings, a held run steered for a while, and the result screen before its card.
async function playThrough({ page, cdp }) {
  await b.tap(cdp, b.at.settings);
  await page.waitForTimeout(800);
  await shoot(page, 'web-phone-settings');
  await b.tap(cdp, b.at.settings);
  await page.waitForTimeout(500);
  await b.tap(cdp, b.at.play);
  await page.waitForTimeout(300);
  await b.touchStart(cdp, b.at.finger);
  for (let i = 0; i < 40; ++i) {
    const sway = Math.round(60 * Math.sin(i / 4));
    await b.touchMove(cdp, { x: b.at.finger.x + sway, y: b.at.finger.y - i });
    await page.waitForTimeout(50);
  }
  await shoot(page, 'web-phone-play');
  await b.touchEnd(cdp);
  await b.waitForState(page, 'OVER');
  await page.waitForTimeout(1200);
  await shoot(page, 'web-phone-over');
}

const browser = await b.launch();
for (const screen of screens) {
  const game = await b.openGame(browser, 'seed=3', { ...b.phone, ...screen });
  await b.waitForState(game.page, 'START');
  await game.page.waitForTimeout(1500);  // the house banner loads
  await shoot(game.page, screen.name);
  if (screen.name === 'web-phone') await playThrough(game);
  await game.context.close();
}
await browser.close();

// Pictures of the browser game for the documentation (not a test). Serve a site
// with web/serve.py, then: FF_SITE_URL=ADDRESS node web/tests/screenshots.mjs [FOLDER]
// The start screen on a phone (390x844 at 3x), a 9:16 screen (360x640 at 3x), a
// 4:3 tablet (768x1024 at 2x) and a phone turned sideways.
import * as b from './browser.mjs';

const folder = process.argv[2] || 'docs/screenshots';
const screens = [
  { name: 'web-phone', viewport: { width: 390, height: 844 }, deviceScaleFactor: 3 },
  { name: 'web-9x16', viewport: { width: 360, height: 640 }, deviceScaleFactor: 3 },
  { name: 'web-tablet', viewport: { width: 768, height: 1024 }, deviceScaleFactor: 2 },
  { name: 'web-landscape', viewport: { width: 844, height: 390 }, deviceScaleFactor: 3 },
];
const browser = await b.launch();
for (const screen of screens) {
  const game = await b.openGame(browser, 'seed=3', { ...b.phone, ...screen });
  await b.waitForState(game.page, 'START');
  await game.page.waitForTimeout(1500);  // the house banner loads
  await game.page.screenshot({ path: `${folder}/${screen.name}.png` });
  console.log(`${folder}/${screen.name}.png`);
  await game.context.close();
}
await browser.close();

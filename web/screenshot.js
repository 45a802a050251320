// node web/screenshot.js SITE PAGE.png WATCHING.png [MEASURING.png]: the
// README's pictures of the page. PAGE.png: a first visit once "Vykreslit"
// has drawn the tree. WATCHING.png: the same run with the timeline set back
// to a move midway, so that the turtle stands on the picture, the command
// that made the move is highlighted in the editor and the panel shows the
// turtle's state then. MEASURING.png: the picture's part of the page with
// the grid shown, a measure from home to a branch, the readout and the
// drawing in words.

import { launchBrowser } from './tests/support/browser.js';
import { serveFolder } from './tests/support/static_server.js';

const [site, pageOutput, watchingOutput, measuringOutput] = process.argv.slice(2);
const server = await serveFolder(site);
const browser = await launchBrowser();
try {
  const page = await browser.context.newPage();
  await page.setViewportSize({ width: 1280, height: 820 });
  await page.goto(server.url);
  await page.waitForSelector('html[data-state="idle"]');
  await page.click('#draw');
  await page.waitForSelector('html[data-state="idle"]');
  await page.waitForFunction(() => !document.getElementById('check-state').textContent.includes('checking'));
  await page.screenshot({ path: pageOutput });

  await page.setViewportSize({ width: 1280, height: 900 });
  await page.$eval('#timeline', (timeline) => {
    timeline.value = String(Math.floor(Number(timeline.max) * 0.45));
    timeline.dispatchEvent(new Event('input'));
  });
  await page.waitForSelector('html[data-state="idle"]');
  // The editor has come to the highlighted command.
  await page.waitForFunction(() => document.getElementById('source').shadowRoot.querySelector('.zelva-highlighted'));
  await page.screenshot({ path: watchingOutput, fullPage: true });

  if (measuringOutput) {
    // Tall enough that nothing scrolls while the pointer drags.
    await page.setViewportSize({ width: 1280, height: 1500 });
    await page.evaluate(() => window.scrollTo(0, 0));
    await page.$eval('#timeline', (timeline) => {
      timeline.value = timeline.max;
      timeline.dispatchEvent(new Event('input'));
    });
    await page.waitForSelector('html[data-state="idle"]');
    await page.waitForFunction(() => document.getElementById('description').textContent !== '');
    await page.check('#grid');
    const box = await page.locator('#picture').boundingBox();
    const at = (px, py) => [box.x + ((px + 0.5) * box.width) / 700, box.y + ((py + 0.5) * box.height) / 700];
    await page.mouse.move(...at(350, 350));
    await page.mouse.down();
    await page.mouse.move(...at(420, 290));
    await page.mouse.move(...at(480, 240));
    await page.mouse.up();
    await page.locator('.stage').screenshot({ path: measuringOutput });
  }
} finally {
  await browser.close();
  await server.close();
}

// node web/exercise_screenshot.js SITE EXERCISE.png: the README's picture of
// an exercise on the page. A house is made into an exercise with "Make an
// exercise"; its link opened, an attempt whose roof turns a degree too far
// is compared with the target: the verdict, the timeline at the first
// departure with its command highlighted, the differences over the picture
// and their legend.

import { launchBrowser } from './tests/support/browser.js';
import { serveFolder } from './tests/support/static_server.js';

const lines = (...commands) => commands.map((command) => `${command}\n`).join('');
// Up the left wall, over the roof, down the right wall and back along the floor.
const house = (roofTurn) => lines('p(2)', 'c(0,0,160)', 'f(100)', `r(${roofTurn})`, 'f(100)', 'r(120)', 'f(100)',
  'r(30)', 'f(100)', 'r(90)', 'f(100)');

const [site, output] = process.argv.slice(2);
const server = await serveFolder(site);
const browser = await launchBrowser();
const setText = (page, text) => page.$eval('#source', (editor, value) => {
  editor.value = value;
}, text);
try {
  const maker = await browser.context.newPage();
  await maker.goto(server.url);
  await maker.waitForSelector('html[data-state="idle"]');
  await setText(maker, house(30));
  await maker.click('#exercise-maker summary');
  await maker.fill('#exercise-title', 'A house');
  await maker.fill('#exercise-instructions', 'Draw the house with a pen 2 wide in dark blue: walls of 100, a roof of two sides of 100.');
  await maker.click('#make-exercise');
  await maker.waitForFunction(() => document.getElementById('exercise-link').value !== '');
  const link = await maker.inputValue('#exercise-link');
  await maker.close();

  const page = await browser.context.newPage();
  await page.setViewportSize({ width: 1280, height: 900 });
  await page.goto(link.replace(/^[^#]*/, server.url));
  await page.waitForSelector('html[data-state="idle"]');
  await setText(page, house(31));
  await page.click('#compare');
  await page.waitForSelector('#verdict[data-verdict="differs"]');
  await page.waitForFunction(() => !document.getElementById('check-state').textContent.includes('checking'));
  await page.waitForFunction(() => document.getElementById('source').shadowRoot.querySelector('.zelva-highlighted'));
  await page.screenshot({ path: output, fullPage: true });
} finally {
  await browser.close();
  await server.close();
}

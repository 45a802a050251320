// node web/screenshot.js SITE OUTPUT.png: the page as a first visit shows
// it once "Vykreslit" has drawn the tree, for the README.

import { launchBrowser } from './tests/support/browser.js';
import { serveFolder } from './tests/support/static_server.js';

const [site, output] = process.argv.slice(2);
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
  await page.screenshot({ path: output });
} finally {
  await browser.close();
  await server.close();
}

// Offline and installable: after one visit the page opens, draws and takes
// its examples with the network gone (the server stopped and the browser
// offline); a new version of the site is what the next visit shows, and is
// what is kept from then on; Chromium finds the page installable.

import assert from 'node:assert/strict';
import { cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, afterEach, before, describe, test } from 'node:test';
import { ENGINE, launchBrowser } from './support/browser.js';
import {
  EXAMPLES, SITE, bmpRgba, canvasRgba, chooseExample, drawAndWait, pictureDifference, renderBmp, waitIdle,
} from './support/harness.js';
import { serveFolder } from './support/static_server.js';

// The page at `url`, opened, once its service worker keeps every file.
async function visit(context, url) {
  const page = await context.newPage();
  page.errors = [];
  page.on('pageerror', (error) => page.errors.push(error.message));
  await page.goto(url);
  await waitIdle(page);
  await page.evaluate(() => navigator.serviceWorker.ready.then(() => undefined));
  return page;
}

async function goOffline(context, server) {
  await server.close();
  await context.setOffline(true);
}

async function keptCaches(page) {
  return page.evaluate(() => caches.keys());
}

describe('offline', () => {
  let browser;
  let folder;
  let server;
  before(async () => {
    browser = await launchBrowser();
  });
  after(() => browser.close());
  afterEach(async () => {
    await server.close();
    await browser.context.setOffline(false);
    for (const page of browser.context.pages()) await page.close();
    rmSync(folder, { recursive: true, force: true });
  });

  // A copy of the site, served: a test may change it.
  async function serveCopy() {
    folder = mkdtempSync(join(tmpdir(), 'zelva-site-'));
    cpSync(SITE, folder, { recursive: true });
    server = await serveFolder(folder);
    return server.url;
  }

  test('after one visit the page opens, draws and opens examples with the network gone', async () => {
    const url = await serveCopy();
    const page = await visit(browser.context, url);
    await goOffline(browser.context, server);

    await page.reload();
    await waitIdle(page);
    await drawAndWait(page);
    assert.equal(pictureDifference(await canvasRgba(page), bmpRgba(renderBmp(join(EXAMPLES, 'tree.txt')))), '');
    await page.click('#clear');
    await chooseExample(page, 'koch');
    await drawAndWait(page);
    assert.equal(pictureDifference(await canvasRgba(page), bmpRgba(renderBmp(join(EXAMPLES, 'koch.txt')))), '');
    assert.match(await page.textContent('#check-state'), /no mistakes found/);
    assert.deepEqual(page.errors, []);
  });

  // Firefox has no such check, nor the CDP session that asks Chromium's.
  const chromiumOnly = ENGINE === 'firefox' && 'Firefox does not say whether a page can be installed';
  test('the page can be installed: Chromium finds nothing missing', { skip: chromiumOnly }, async () => {
    const page = await visit(browser.context, await serveCopy());
    const session = await browser.context.newCDPSession(page);
    const { installabilityErrors } = await session.send('Page.getInstallabilityErrors');
    assert.deepEqual(installabilityErrors, []);
    const manifest = await session.send('Page.getAppManifest');
    assert.deepEqual(manifest.errors, []);
  });

  test('a new version of the site is what the next visit shows, and then what is kept', async () => {
    const url = await serveCopy();
    const first = await visit(browser.context, url);
    const [oldCache] = await keptCaches(first);
    await first.close();

    // The next version: its page marked, and its service worker new.
    const index = join(folder, 'index.html');
    writeFileSync(index, readFileSync(index, 'utf8').replace('<html lang="en"', '<html lang="en" data-version="next"'));
    const worker = join(folder, 'sw.js');
    writeFileSync(worker, readFileSync(worker, 'utf8').replace(/const VERSION = '[^']*'/, "const VERSION = 'next'"));

    const next = await visit(browser.context, url);
    assert.equal(await next.getAttribute('html', 'data-version'), 'next');
    // The new worker keeps the new files and lets the old ones go.
    for (let tries = 0; (await keptCaches(next)).join() !== 'zelva-next'; ++tries) {
      assert.ok(tries < 300, `kept: ${(await keptCaches(next)).join()}, was ${oldCache}`);
      await next.waitForTimeout(100);
    }
    await goOffline(browser.context, server);
    await next.reload();
    await waitIdle(next);
    assert.equal(await next.getAttribute('html', 'data-version'), 'next');
  });
});

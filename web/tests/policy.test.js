// Only the page's own code runs: its Content-Security-Policy lets through
// everything the page does (a run, the check's worker, the editor's styles,
// its lists and panels, saving in every format) and nothing inline, which
// the browser reports; file names, the link's text and findings are shown
// as text, never made into elements.

import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import { downloaded, drawAndWait, listedFindings, openPage, startSuite, typeSource } from './support/harness.js';

// Every tab keeps every violation it reports, from before its first script.
function watchViolations(context) {
  return context.addInitScript(() => {
    window.violations = [];
    document.addEventListener('securitypolicyviolation', (event) => {
      window.violations.push(`${event.effectiveDirective}: ${event.blockedURI || event.sample}`);
    });
  });
}

const violations = (page) => page.evaluate(() => window.violations);

describe('the page\'s policy', () => {
  let suite;
  let page;
  before(async () => {
    suite = await startSuite();
    await watchViolations(suite.browser.context);
    page = await openPage(suite);
  });
  after(() => suite.close());

  test('lets through all the page does', async () => {
    await drawAndWait(page);
    await typeSource(page, 'p(1) F(10) f(08)');
    await listedFindings(page);
    await page.hover('.cm-lintRange-warning');
    await page.waitForSelector('.cm-tooltip-lint');
    await page.click('#source');
    await page.keyboard.press('Control+f');
    await page.waitForSelector('.cm-search');
    for (const format of ['png', 'bmp', 'svg']) {
      await page.selectOption('#format', format);
      await downloaded(page, () => page.click('#save'));
    }
    await downloaded(page, () => page.click('#work-file'));
    assert.deepEqual(page.errors, []);
    assert.deepEqual(await violations(page), []);
  });

  test('typing over a selection across coloured text writes no inline style', async () => {
    await typeSource(page, 'p(1) f(10) r(90) c(255,0,0) f(08)');
    await page.click('#source');
    await page.keyboard.press('End');
    await page.keyboard.press('Shift+Home');
    await page.keyboard.type('x');
    await page.keyboard.press('Control+a');
    await page.keyboard.type('p(2) f(5)');
    assert.equal(await page.$eval('#source', (editor) => editor.value), 'p(2) f(5)');
    assert.deepEqual(await violations(page), []);
  });

  test('refuses an inline script and an inline style, and says so', async () => {
    await page.evaluate(() => {
      const script = document.createElement('script');
      script.textContent = 'window.inlineRan = true;';
      document.head.append(script);
      document.body.insertAdjacentHTML('beforeend', '<p id="styled" style="color: red">styled</p>');
    });
    await page.waitForFunction(() => window.violations.length >= 2);
    assert.equal(await page.evaluate(() => window.inlineRan), undefined);
    assert.notEqual(await page.$eval('#styled', (element) => getComputedStyle(element).color), 'rgb(255, 0, 0)');
    const found = await violations(page);
    assert.ok(found.some((text) => text.startsWith('script-src')), found.join('\n'));
    assert.ok(found.some((text) => text.startsWith('style-src')), found.join('\n'));
  });

  test('shows a file\'s name, its text and the findings about it as text', async () => {
    const fresh = await openPage(suite);
    const name = '<img src=x onerror="window.ran=1">.txt';
    const text = '<b>bold</b> f(10) <i>x)';
    await fresh.setInputFiles('#open', { name, mimeType: 'text/plain', buffer: Buffer.from(text) });
    await fresh.waitForFunction(() => document.getElementById('status').textContent.startsWith('Opened'));
    assert.equal(await fresh.textContent('#status'), `Opened ${name}.`);
    const findings = await listedFindings(fresh);
    assert.ok(findings.some((finding) => finding.includes('"<b>bold</b>f"')), findings.join('\n'));
    assert.equal(await fresh.$eval('#source', (editor) => editor.value), text);
    // The page's own markup has none of these but a <b> in its header.
    const made = await fresh.evaluate(() => {
      const root = document.getElementById('source').shadowRoot;
      return [...document.querySelectorAll('img, main b, main i'), ...root.querySelectorAll('img, b, i')].length;
    });
    assert.equal(made, 0);
    assert.equal(await fresh.evaluate(() => window.ran), undefined);
    assert.deepEqual(await violations(fresh), []);
    await fresh.close();
  });
});

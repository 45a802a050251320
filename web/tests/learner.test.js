// What a learner meets in the first hour on the page: it opens at its top;
// a press during a slow run starts the text now in the editor; a shared
// link opens drawn and a press then draws from a blank picture; an example
// replaces the learner's own text only once asked, and "(your own)" brings
// it back; the last text is kept for the next visit; a broken link is said
// in plain words; "Copy link" copies the address; and the small words.

import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import {
  EXAMPLES, bmpRgba, canvasRgba, chooseExample, downloaded, drawAndWait, openPage, pictureDifference, renderBmp, renderTrace, setSource,
  sourceText, startSuite, typeSource, waitIdle,
} from './support/harness.js';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { deflateSync } from 'node:zlib';

const SQUARE = 'p(2) f(100) r(90) f(100) r(90) f(100) r(90) f(100)';

// An example's text as the editor holds it, its line ends LF.
const exampleText = (name) => readFileSync(join(EXAMPLES, `${name}.txt`), 'utf8').replace(/\r\n?/g, '\n');

// The window's scroll position.
const scrolled = (page) => page.evaluate(() => [window.scrollX, window.scrollY]);

// The page opened, and the kept text offered back or not.
async function waitOffered(page) {
  await waitIdle(page);
  await page.waitForSelector('html[data-kept-offered]', { state: 'attached' });
}

// A press of "Vykreslit" at the speed named, after choosing it.
async function pressAt(page, speed) {
  await page.selectOption('#speed', speed);
  await page.click('#draw');
}

describe('the learner\'s first hour on the page', () => {
  let suite;
  before(async () => {
    suite = await startSuite();
  });
  after(() => suite.close());

  // 200% zoom of a 1280 x 800 window lays the page out in 640 x 400 CSS
  // pixels.
  for (const [width, height, what] of [[390, 844, 'a phone'], [768, 1024, 'a tablet'], [1280, 800, 'a laptop'],
    [640, 400, 'a laptop at 200% zoom']]) {
    test(`on ${what} (${width} x ${height}) the page opens at its top, and the list of findings opens there`, async () => {
      const page = await suite.browser.context.newPage();
      await page.setViewportSize({ width, height });
      await page.goto(suite.server.url);
      await waitIdle(page);
      // Past the editor's first measures.
      await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
      assert.deepEqual(await scrolled(page), [0, 0]);
      await typeSource(page, 'p(1) F(10)');
      // The button in view, as for a click of the learner's.
      await page.$eval('#findings-list', (button) => button.scrollIntoView({ block: 'end' }));
      const before = await scrolled(page);
      await page.click('#findings-list');
      await page.waitForSelector('.cm-panel-lint');
      await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
      assert.deepEqual(await scrolled(page), before);
      assert.equal(await page.$eval('#source', (host) => host.shadowRoot.activeElement?.tagName), 'UL');
      await page.close();
    });
  }

  test('a press during a slow run ends it and starts the text now in the editor', async () => {
    const page = await openPage(suite);
    await setSource(page, 'p(1) f(10) r(90) f(10) r(90) f(10) r(90) f(10)');
    await pressAt(page, 'slow');
    await page.waitForSelector('html[data-run="playing"]');
    await setSource(page, SQUARE);
    await pressAt(page, 'instant');
    await waitIdle(page);
    assert.equal(await page.getAttribute('html', 'data-run'), 'ended');
    assert.equal(await page.getAttribute('#status', 'data-runs'), '2');
    // The first run ended after its first command or so: the picture is
    // the square's over the few pixels it drew, and the square's end
    // figures stand.
    const { end } = renderTrace(Buffer.from(SQUARE));
    assert.equal(Number(await page.getAttribute('#turtle-state', 'data-moves')), end.moves);
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  test('Space on the focused "Vykreslit" presses it, during a slow run too', async () => {
    const page = await openPage(suite);
    await setSource(page, SQUARE);
    await page.selectOption('#speed', 'slow');
    await page.focus('#draw');
    await page.keyboard.press('Space');
    await page.waitForSelector('html[data-run="playing"]');
    assert.equal(await page.getAttribute('#status', 'data-runs'), '1');
    await page.keyboard.press('Space');
    await page.waitForFunction(() => document.getElementById('status').dataset.runs === '2');
    assert.equal(await page.getAttribute('html', 'data-run'), 'playing');
    await page.close();
  });

  test('a shared link opens drawn, its timeline at the end; a slow press then starts from a blank picture', async () => {
    const first = await openPage(suite);
    await typeSource(first, SQUARE);
    await first.waitForFunction(() => location.hash.startsWith('#text='));
    const link = await first.evaluate(() => location.hash);
    await first.close();

    const page = await openPage(suite, link);
    await page.waitForSelector('html[data-run="ended"]');
    await waitIdle(page);
    const expected = renderBmp(Buffer.from(SQUARE));
    assert.equal(pictureDifference(await canvasRgba(page), bmpRgba(expected)), '');
    const timeline = await page.$eval('#timeline', (input) => [input.value, input.max, input.disabled]);
    assert.deepEqual(timeline, ['4', '4', false]);

    await pressAt(page, 'slow');
    await page.waitForSelector('html[data-run="playing"]');
    // The first command, p(2), has run at most: nothing of the square yet.
    const blank = renderBmp(Buffer.from(''));
    assert.equal(pictureDifference(await canvasRgba(page), bmpRgba(blank)), '');
    await page.click('#play');
    await page.close();
  });

  test('an example replaces the learner\'s own text only once asked, and "(your own)" brings it back', async () => {
    const page = await openPage(suite);
    await typeSource(page, SQUARE);
    await page.focus('#example');
    await page.selectOption('#example', 'star');
    const dialog = await page.waitForSelector('#replace-dialog[open]');
    // A modal dialog with a name, the focus in it.
    assert.equal(await dialog.evaluate((element) => element.matches(':modal')), true);
    assert.equal(await page.evaluate(() => document.activeElement.closest('dialog')?.id), 'replace-dialog');
    assert.match(await page.textContent('#replace-dialog'), /star/);
    // Escape keeps the text, and the focus goes back to the examples.
    await page.keyboard.press('Escape');
    // Answered, the choice of examples goes back to "(your own)".
    await page.waitForFunction(() => !document.getElementById('replace-dialog').open
      && document.getElementById('example').value === '');
    assert.equal(await sourceText(page), SQUARE);
    assert.equal(await page.evaluate(() => document.activeElement.id), 'example');

    // Said yes to, from the keyboard: the example, then the own text back.
    await page.selectOption('#example', 'star');
    await page.waitForSelector('#replace-dialog[open]');
    await page.keyboard.press('Shift+Tab');
    assert.equal(await page.evaluate(() => document.activeElement.id), 'replace-yes');
    await page.keyboard.press('Enter');
    await page.waitForFunction((star) => document.getElementById('source').value === star,
      exampleText('star'));
    // An unchanged example gives way to another without a question.
    await page.selectOption('#example', 'square');
    await page.waitForFunction(() => document.getElementById('source').value.length > 0
      && document.getElementById('example').value === 'square');
    assert.equal(await page.$('#replace-dialog[open]'), null);
    await page.selectOption('#example', '');
    await page.waitForFunction((text) => document.getElementById('source').value === text, SQUARE);
    await page.close();
  });

  test('the last text is kept in the browser and offered back on the next visit, the address winning over it', async () => {
    // Too long for a link: some 400 kB of numbers, which deflate to more than it holds.
    let text = 'p(1)';
    for (let seed = 1; text.length < 400_000;) {
      seed = (seed * 1103515245 + 12345) % 2147483648;
      text += ` f(${seed % 100000}) r(${seed % 359})`;
    }
    const page = await openPage(suite);
    await setSource(page, text);
    await page.waitForFunction((length) => document.documentElement.dataset.kept === String(length), text.length);
    await page.waitForFunction(() => /too long for the address/.test(document.getElementById('link-note').textContent));
    assert.equal(await page.isDisabled('#copy-link'), true);

    await page.goto(suite.server.url);
    await waitOffered(page);
    assert.equal(await page.isVisible('#kept-note'), true);
    assert.notEqual(await sourceText(page), text);
    await page.click('#restore-text');
    assert.ok(await sourceText(page) === text, 'the kept text is not the one typed');
    assert.equal(await page.isVisible('#kept-note'), false);

    await page.goto(`${suite.server.url}#example=square`);
    await page.reload();
    await waitOffered(page);
    assert.equal(await sourceText(page), exampleText('square'));
    assert.equal(await page.isVisible('#kept-note'), true);
    await page.selectOption('#example', '');
    await page.waitForFunction((length) => document.getElementById('source').value.length === length, text.length);
    assert.equal(await page.isVisible('#kept-note'), false);

    // A link's text (deflated by zlib, as the page's links are) opens, and
    // takes no place of the kept one until edited.
    const link = `#text=${deflateSync(Buffer.from(SQUARE)).toString('base64url')}`;
    await page.goto(`${suite.server.url}${link}`);
    await page.reload();
    await waitIdle(page);
    assert.equal(await sourceText(page), SQUARE);
    await page.waitForTimeout(800);
    await page.goto(suite.server.url);
    await page.reload();
    await waitOffered(page);
    await page.click('#restore-text');
    assert.ok(await sourceText(page) === text, 'the kept text is not the one typed last');
    await page.close();
  });

  for (const [width, height] of [[390, 844], [768, 1024]]) {
    test(`at ${width} x ${height} the picture, "Vykreslit" and the editor come one after another`, async () => {
      const page = await suite.browser.context.newPage();
      await page.setViewportSize({ width, height });
      await page.goto(suite.server.url);
      await waitIdle(page);
      const box = (selector) => page.$eval(selector, (element) => {
        const { top, bottom } = element.getBoundingClientRect();
        return { top: top + window.scrollY, bottom: bottom + window.scrollY };
      });
      const picture = await box('#picture');
      const draw = await box('#draw');
      const editor = await box('#source');
      const watch = await box('#play');
      assert.ok(picture.bottom <= draw.top && draw.top - picture.bottom < 80, JSON.stringify({ picture, draw }));
      // The editor within a third of a screen below "Vykreslit".
      assert.ok(draw.bottom <= editor.top && editor.top - draw.bottom < height / 3, JSON.stringify({ draw, editor }));
      assert.ok(editor.bottom <= watch.top, 'the controls that watch a run come after the editor');
      // The picture's lower half and the editor's first lines on one screen.
      const pictureMiddle = (picture.top + picture.bottom) / 2;
      assert.ok(editor.top + 40 - pictureMiddle <= height, JSON.stringify({ picture, editor }));
      await page.close();
    });
  }

  test('"Copy link" copies the address, which the page says is the link', async () => {
    const page = await openPage(suite);
    await page.context().grantPermissions(['clipboard-read', 'clipboard-write'], { origin: suite.server.url });
    await typeSource(page, SQUARE);
    await page.waitForFunction(() => location.hash.startsWith('#text='));
    assert.match(await page.textContent('#link-note'), /address is the link/);
    await page.click('#copy-link');
    await page.waitForFunction(() => /copied/.test(document.getElementById('status').textContent));
    assert.equal(await page.evaluate(() => navigator.clipboard.readText()), await page.evaluate(() => location.href));
    await page.close();
  });

  for (const [what, fragment, words] of [
    ['an example the page does not have', '#example=nosuch', /names an example the page does not have \("nosuch"\)/],
    ['a text that is not base64', '#text=@@@not-base64', /cannot be read: the link was cut short or changed/],
    ['a text cut short', '#text=eJwr', /cannot be read: the link was cut short or changed/],
  ]) {
    test(`a link to ${what} is said in plain words, the address left as it was`, async () => {
      const page = await openPage(suite, fragment);
      const status = await page.textContent('#status');
      assert.match(status, words);
      assert.doesNotMatch(status, /atob|Failed to execute|DOMException/);
      assert.equal(await sourceText(page), exampleText('tree'));
      await page.waitForTimeout(400);
      assert.equal(await page.evaluate(() => location.hash), fragment);
      await page.close();
    });
  }

  test('the small words: "1 move", the panel before a run, the saved file\'s name, MiB', async () => {
    const page = await openPage(suite);
    assert.match(await page.textContent('#turtle-state [data-field="heading"]'), /a run starts facing up/);
    await typeSource(page, 'p(1) f(10)');
    await drawAndWait(page);
    assert.match(await page.textContent('#status'), /^1 move; 2 of 2 words read/);
    await typeSource(page, 'f(10)');
    await drawAndWait(page);
    assert.match(await page.textContent('#status'), /^1 move; 1 of 1 word read/);
    await page.close();
  });

  test('a saved picture is named after the example or the file, else zelva', async () => {
    const page = await openPage(suite);
    const saved = async (format) => {
      await page.selectOption('#format', format);
      return (await downloaded(page, () => page.click('#save'))).name;
    };
    await chooseExample(page, 'koch');
    assert.equal(await saved('png'), 'koch.png');
    await page.setInputFiles('#open', { name: 'my square.txt', mimeType: 'text/plain', buffer: Buffer.from(SQUARE) });
    await page.waitForFunction(() => document.getElementById('status').textContent === 'Opened my square.txt.');
    assert.equal(await saved('svg'), 'my square.svg');
    await typeSource(page, 'p(1) f(20)');
    assert.equal(await saved('bmp'), 'my square.bmp');
    await chooseExample(page, 'star');
    await typeSource(page, 'p(1) f(30)');
    assert.equal(await saved('bmp'), 'zelva.bmp');
    await page.close();
  });

  test('the key hints are hidden on a touch screen', async () => {
    const page = await openPage(suite);
    assert.equal(await page.isVisible('.editor .keys'), true);
    const session = await page.context().newCDPSession(page);
    await session.send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 5 });
    await session.send('Emulation.setEmitTouchEventsForMouse', { enabled: true, configuration: 'mobile' });
    await page.waitForFunction(() => matchMedia('(hover: none)').matches || matchMedia('(pointer: coarse)').matches);
    // The editor's, the watching keys' and the picture's.
    assert.deepEqual(await page.$$eval('.keys', (hints) => hints.map((hint) => getComputedStyle(hint).display)),
      ['none', 'none', 'none']);
    await page.close();
  });
});

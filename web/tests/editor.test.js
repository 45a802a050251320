// The editor: the reading's colours on a table of snippets, as the page
// shows them; a 10 MB text coloured where it is scrolled to, drawing only
// what is in view; and the check's findings marked where zelva-render
// --check puts them, F8 going from one to the next, their text on hover.

import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { renderFindings, setSource, typeSource, withSharedPage } from './support/harness.js';

// What the reading makes of each piece (layout left out, as it joins what
// is around it), by the rules of the words and numbers the pass reads.
const COLOURS = [
  ['p(1) f(100) r(90)', [
    ['p', 'command'], ['(', 'punctuation'], ['1', 'decimal'], [')', 'punctuation'],
    ['f', 'command'], ['(', 'punctuation'], ['100', 'decimal'], [')', 'punctuation'],
    ['r', 'command'], ['(', 'punctuation'], ['90', 'decimal'], [')', 'punctuation'],
  ]],
  // Only the first letter of a word selects; the rest is never looked at.
  ['forward(10)', [['f', 'command'], ['orward', 'unused'], ['(', 'punctuation'], ['10', 'decimal'], [')', 'punctuation']]],
  // "0x" makes hexadecimal, a leading 0 octal; a lone 0 reads alike in every base.
  ['l(0X1a) r(017) p(0) c(255,0,00)', [
    ['l', 'command'], ['(', 'punctuation'], ['0X1a', 'hex'], [')', 'punctuation'],
    ['r', 'command'], ['(', 'punctuation'], ['017', 'octal'], [')', 'punctuation'],
    ['p', 'command'], ['(', 'punctuation'], ['0', 'decimal'], [')', 'punctuation'],
    ['c', 'command'], ['(', 'punctuation'], ['255', 'decimal'], [',', 'punctuation'], ['0', 'decimal'],
    [',', 'punctuation'], ['00', 'octal'], [')', 'punctuation'],
  ]],
  // Octal "0" stops at "8", which is the next word; 4 ")" let four words be
  // read, so the last f is not.
  ['p(1)f(08)r(90)f(5)', [
    ['p', 'command'], ['(', 'punctuation'], ['1', 'decimal'], [')', 'punctuation'],
    ['f', 'command'], ['(', 'punctuation'], ['0', 'octal'], ['8', 'glued unused'], [')', 'punctuation'],
    ['r', 'command'], ['(', 'punctuation'], ['90', 'decimal'], [')', 'punctuation'],
    ['f', 'unused'], ['(', 'punctuation'], ['5', 'unused'], [')', 'punctuation'],
  ]],
  // A number no command reads is a word, which selects nothing.
  ['f(1,2)', [
    ['f', 'command'], ['(', 'punctuation'], ['1', 'decimal'], [',', 'punctuation'], ['2', 'unused'], [')', 'punctuation'],
  ]],
  ['f(1.5))', [['f', 'command'], ['(', 'punctuation'], ['1', 'decimal'], ['.5', 'glued unused'], ['))', 'punctuation']]],
  // Glued bytes can be a command, or the next number of a colour.
  ['f(10p(2))', [
    ['f', 'command'], ['(', 'punctuation'], ['10', 'decimal'], ['p', 'command glued'], ['(', 'punctuation'],
    ['2', 'decimal'], ['))', 'punctuation'],
  ]],
  ['c(1-2,3)', [
    ['c', 'command'], ['(', 'punctuation'], ['1', 'decimal'], ['-2', 'decimal glued'], [',', 'punctuation'],
    ['3', 'decimal'], [')', 'punctuation'],
  ]],
  // Layout is dropped before the reading: "1 0" is ten, "žluť f" one word.
  ['f( 1 0 ) žluť f(10))', [
    ['f', 'command'], ['(', 'punctuation'], ['10', 'decimal'], [')', 'punctuation'],
    ['žluťf', 'unused'], ['(', 'punctuation'], ['10', 'unused'], ['))', 'punctuation'],
  ]],
  // "F" selects nothing and "100" is a word: three words, the f is never read.
  ['F(100)r(90)f(10)', [
    ['F', 'unused'], ['(', 'punctuation'], ['100', 'unused'], [')', 'punctuation'],
    ['r', 'command'], ['(', 'punctuation'], ['90', 'decimal'], [')', 'punctuation'],
    ['f', 'unused'], ['(', 'punctuation'], ['10', 'unused'], [')', 'punctuation'],
  ]],
  // Past 64 bits the read stops after the digit that overflows.
  ['f(99999999999999999999999))', [
    ['f', 'command'], ['(', 'punctuation'], ['99999999999999999999', 'decimal'], ['999', 'glued unused'],
    ['))', 'punctuation'],
  ]],
  // A sign without digits is taken and reads nothing; a missing number is
  // looked for past the ")".
  ['f(-)r(90)) f()5)', [
    ['f', 'command'], ['(', 'punctuation'], ['-', 'unused'], [')', 'punctuation'],
    ['r', 'command'], ['(', 'punctuation'], ['90', 'decimal'], ['))', 'punctuation'],
    ['f', 'command'], ['()', 'punctuation'], ['5', 'decimal'], [')', 'punctuation'],
  ]],
  // After a Ctrl-Z nothing is read (the Ctrl-Z is drawn as a sign of the
  // editor's own, outside the text's pieces).
  ['f(10)\x1af(20)', [['f', 'command'], ['(', 'punctuation'], ['10', 'decimal'], [')', 'punctuation'], ['f(20)', 'unused']]],
];

// The editor's pieces as the page shows them: [text, kinds] for each run
// of characters with the same "zelva-" classes, layout left out.
function shownPieces(page) {
  return page.evaluate(() => {
    const pieces = [];
    const content = document.getElementById('source').shadowRoot.querySelector('.cm-content');
    for (const line of content.querySelectorAll('.cm-line')) {
      const walker = document.createTreeWalker(line, NodeFilter.SHOW_TEXT);
      for (let node = walker.nextNode(); node; node = walker.nextNode()) {
        const kinds = [];
        for (let element = node.parentElement; element !== line; element = element.parentElement) {
          for (const name of element.classList) if (name.startsWith('zelva-')) kinds.push(name.slice(6));
        }
        if (kinds.length === 0) continue;
        const kind = kinds.sort().join(' ');
        const last = pieces[pieces.length - 1];
        if (last && last[1] === kind) last[0] += node.textContent;
        else pieces.push([node.textContent, kind]);
      }
    }
    return pieces;
  });
}

// A frame after the editor took the text.
const painted = (page) => page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => resolve())));

describe('the editor', () => {
  let page;
  withSharedPage((opened) => {
    page = opened;
  });

  for (const [snippet, expected] of COLOURS) {
    test(`colours ${JSON.stringify(snippet)} as the pass reads it`, async () => {
      await setSource(page, snippet);
      await painted(page);
      assert.deepEqual(await shownPieces(page), expected);
    });
  }

  test('colours the end of a 10 MB text when scrolled there, drawing only what is in view', async () => {
    // 80,000 lines of twenty commands, then commands whose colours depend
    // on the command count (1,600,005: the "8" is never read).
    await page.evaluate(() => {
      document.getElementById('source').value =
        `${`${'f(1) '.repeat(20)}\n`.repeat(80000)}p(2) f(0x1F) r(017) c(255,0,9) f(08)`;
    });
    await page.click('#source');
    await page.keyboard.press('Control+End');
    // Text this far from what was read is coloured when the page is idle.
    await page.waitForFunction(() => {
      const lines = document.getElementById('source').shadowRoot.querySelectorAll('.cm-line');
      return lines[lines.length - 1]?.querySelector('.zelva-hex') != null;
    });
    const tail = [
      ['p', 'command'], ['(', 'punctuation'], ['2', 'decimal'], [')', 'punctuation'],
      ['f', 'command'], ['(', 'punctuation'], ['0x1F', 'hex'], [')', 'punctuation'],
      ['r', 'command'], ['(', 'punctuation'], ['017', 'octal'], [')', 'punctuation'],
      ['c', 'command'], ['(', 'punctuation'], ['255', 'decimal'], [',', 'punctuation'], ['0', 'decimal'],
      [',', 'punctuation'], ['9', 'decimal'], [')', 'punctuation'],
      ['f', 'command'], ['(', 'punctuation'], ['0', 'octal'], ['8', 'unused'], [')', 'punctuation'],
    ];
    assert.deepEqual((await shownPieces(page)).slice(-tail.length), tail);
    const elements = await page.evaluate(() =>
      document.getElementById('source').shadowRoot.querySelectorAll('.cm-content *').length);
    assert.ok(elements < 20000, `${elements} elements in the editor`);
    await setSource(page, '');
  });

  test('marks the check\'s findings where zelva-render --check puts them; F8 goes from one to the next', async () => {
    const text = ['p(1) č f(10) F(10)', 'žluť f() c(300,-5,0x1FF)', 'r(90) f(1,2) f(08)'].join('\n');
    await typeSource(page, text);
    const lines = text.split('\n');
    // Each finding's place as an index in the text, through Node's UTF-8 encoder.
    const places = renderFindings(Buffer.from(text)).map((finding) => {
      const [line, column] = finding.split(':').map(Number);
      const before = lines.slice(0, line - 1).reduce((sum, part) => sum + part.length + 1, 0);
      return before + Buffer.from(lines[line - 1]).subarray(0, column - 1).toString().length;
    });
    const distinct = [...new Set(places)];
    assert.ok(distinct.length >= 5, `${distinct.length} places`);
    await page.click('#source');
    await page.keyboard.press('Control+Home');
    const visited = [];
    for (let i = 0; i < distinct.length; ++i) {
      await page.keyboard.press('F8');
      visited.push(await page.$eval('#source', (editor) => editor.selectionStart));
    }
    assert.deepEqual(visited, distinct);
    await page.keyboard.press('Shift+F8');
    assert.equal(await page.$eval('#source', (editor) => editor.selectionStart), distinct[distinct.length - 2]);
  });

  test('shows a finding\'s text when the pointer rests on its mark', async () => {
    await typeSource(page, 'p(1) x(10) f(10)');
    const [finding] = renderFindings(Buffer.from('p(1) x(10) f(10)'));
    await page.hover('.cm-lintRange-warning');
    const tooltip = await page.waitForSelector('.cm-tooltip-lint');
    assert.equal(await tooltip.textContent(), finding);
  });
});

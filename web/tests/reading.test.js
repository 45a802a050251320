// The editor's reading held to the core's: every example and every fuzz
// seed the page opens (those without a NUL byte, which it refuses), opened
// as a file from disk, and compared on the bytes the editor then holds. The
// editor's pieces (reading_checkpoints.js, which colours the editor, read
// over the whole text) must be what the core's run of those bytes reads,
// command by command (a session of the page's core of the test's own,
// stepped to the command count): each word's first byte a command where it
// selects one, each number's bytes by the base its text asks for, a number
// that takes nothing unused, glued where a read starts right where a number
// stopped, and nothing else a command or a number; and what
// zelva-render --check reports: the words that are no command, the word the
// command count never reaches, the rest glued to a number that the next
// read takes, and the end of the input at a Ctrl-Z.

import assert from 'node:assert/strict';
import { readdirSync, readFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { describe, test } from 'node:test';
import { fileURLToPath } from 'node:url';
import { Text } from '@codemirror/state';
import { ReadingCheckpoints } from '../page/reading_checkpoints.js';
import { EXAMPLES, renderFindings, withSharedPage } from './support/harness.js';

const ROOT = join(dirname(fileURLToPath(import.meta.url)), '../..');
const CORPORA = join(ROOT, 'fuzz/corpus');

// A piece's kind as one byte: the kind, and GLUED added.
const KIND_CODES = { command: 1, decimal: 2, hex: 3, octal: 4, punctuation: 5, unused: 6 };
const GLUED = 8;
const NAMES = Object.fromEntries(Object.entries(KIND_CODES).map(([name, code]) => [code, name]));
const nameOf = (code) => (code === 0 ? 'no piece' : `${NAMES[code & 7]}${code & GLUED ? ' glued' : ''}`);

// Every file the page opens: the examples and the seeds without a NUL byte.
function commandFiles() {
  const files = readdirSync(EXAMPLES).filter((name) => name.endsWith('.txt')).sort()
    .map((name) => ({ name, bytes: readFileSync(join(EXAMPLES, name)) }));
  for (const corpus of readdirSync(CORPORA).sort()) {
    for (const seed of readdirSync(join(CORPORA, corpus)).sort()) {
      const bytes = readFileSync(join(CORPORA, corpus, seed));
      if (!bytes.includes(0)) files.push({ name: `${corpus}-${seed}.txt`, bytes });
    }
  }
  return files;
}

// The editor's pieces of `text`, as read along the editor's document, one
// code a byte of its UTF-8: a character's kind is each of its bytes'.
function editorKinds(text) {
  const doc = Text.of(text.split('\n'));
  const codes = new Uint8Array(Buffer.byteLength(text));
  // The byte offset of each character, counted by Node's own encoder.
  const byteOf = new Uint32Array(text.length + 1);
  for (let i = 0, at = 0; i <= text.length; ++i) {
    byteOf[i] = at;
    if (i < text.length) at += Buffer.byteLength(text[i]);
  }
  new ReadingCheckpoints(doc).read(doc, 0, doc.length, (from, to, kind) => {
    const [name, glued] = kind.split(' ');
    codes.fill(KIND_CODES[name] | (glued ? GLUED : 0), byteOf[from], byteOf[to]);
  });
  return codes;
}

// The byte offset of each finding of zelva-render --check ("LINE:COLUMN:
// TEXT") in `bytes`, with its text.
function findingsAt(bytes) {
  const lineStarts = [0];
  bytes.forEach((byte, at) => byte === 0x0a && lineStarts.push(at + 1));
  return renderFindings(bytes, { moveLimit: 2147483647 }).flatMap((finding) => {
    const match = /^(\d+):(\d+): (.*)$/.exec(finding);
    return match ? [{ at: lineStarts[Number(match[1]) - 1] + Number(match[2]) - 1, text: match[3] }] : [];
  });
}

// Where the findings disagree with the editor's pieces.
function findingsDisagreements(bytes, kinds, gluedNumbers) {
  const problems = [];
  const unread = (from) => kinds.subarray(from).findIndex((code) => code !== 0 && (code & 7) < KIND_CODES.punctuation);
  for (const { at, text } of findingsAt(bytes)) {
    const here = `${text} (at byte ${at}, ${nameOf(kinds[at])})`;
    if (/ is no command: | stands where a command should: /.test(text)) {
      if (kinds[at] !== KIND_CODES.unused) problems.push(here);
    } else if (text.startsWith('never read: ')) {
      if (unread(at) >= 0) problems.push(`${here}: a ${nameOf(kinds[at + unread(at)])} after it`);
    } else if (text.startsWith('Ctrl-Z ends the input here')) {
      if (kinds.subarray(at).some((code) => code !== 0 && code !== KIND_CODES.unused)) problems.push(`${here}: read after it`);
    } else if (/, and the rest .* is read as /.test(text)) {
      if (!gluedNumbers.delete(at)) problems.push(`${here}: the editor glues nothing to the number`);
    }
  }
  for (const at of gluedNumbers) problems.push(`the editor glues a read to the number at byte ${at}, the check does not`);
  return problems;
}

// In the page: opens each file from disk as a learner does and answers with
// the text the editor then holds.
async function openInPage(page, files) {
  return page.evaluate(async (opened) => {
    const input = document.getElementById('open');
    const status = document.getElementById('status');
    const texts = [];
    for (const { name, base64 } of opened) {
      status.textContent = '';
      const transfer = new DataTransfer();
      transfer.items.add(new File([Uint8Array.from(atob(base64), (character) => character.charCodeAt(0))], name));
      input.files = transfer.files;
      input.dispatchEvent(new Event('change', { bubbles: true }));
      while (!status.textContent.includes(name)) await new Promise((resolve) => setTimeout(resolve, 1));
      texts.push(document.getElementById('source').value);
    }
    return texts;
  }, files.map(({ name, bytes }) => ({ name, base64: bytes.toString('base64') })));
}

// In the page: runs `text` in a session of the page's core of its own,
// command by command to the end, and holds each read against `kinds` (the
// editor's, one code a byte of the text's UTF-8). Answers with the first
// disagreements and the number reads that the editor has a read glued to.
function COMPARE({ text, kindsBase64, codes }) {
  return (async () => {
    const { loadCore } = await import('./core.js');
    window.agreementCore ??= await loadCore();
    const session = window.agreementCore.openSession({ commandFile: 'agreement.txt', workFile: 'agreement-data.txt' });
    const bytes = new TextEncoder().encode(text);
    const kinds = Uint8Array.from(atob(kindsBase64), (character) => character.charCodeAt(0));
    const read = new Uint8Array(bytes.length); // the bytes a read took
    const problems = [];
    const gluedNumbers = [];
    const layout = (byte) => byte === 0x20 || byte === 0x09 || byte === 0x0a;
    const name = (code) => (code === 0 ? 'no piece' : `${codes.names[code & 7]}${code & codes.glued ? ' glued' : ''}`);
    const expect = (at, wanted, what) => {
      if (kinds[at] !== wanted && problems.length < 10) {
        problems.push(`${what} at byte ${at}: ${name(kinds[at])}, not ${name(wanted)}`);
      }
    };
    // The last number read that took digits: the read after it is glued
    // where only layout stands between.
    let lastNumber = null;
    const gluedTo = (from) => {
      if (!lastNumber || bytes.subarray(lastNumber.to, from).some((byte) => !layout(byte))) return 0;
      gluedNumbers.push(lastNumber.from);
      return codes.glued;
    };
    try {
      session.setMoveLimit(2147483647);
      session.startRun(bytes);
      for (let words = 0; ; ) {
        session.step();
        const { words: after, command } = session.view();
        if (after === words) break;
        words = after;
        if (!command.wordRead) continue;
        const glued = gluedTo(command.from);
        lastNumber = null;
        read[command.from] = 1;
        expect(command.from, (command.numbers.length > 0 ? codes.kinds.command : codes.kinds.unused) | glued, 'a word');
        for (const number of command.numbers) {
          if (number.to === number.from) continue;
          const written = new TextDecoder().decode(bytes.subarray(number.from, number.to)).replace(/[ \t\n]/g, '');
          // A leading 0 asks for octal where a digit follows it, as in
          // "017" and in "08", which reads the 0 alone.
          let next = number.to;
          while (next < bytes.length && layout(bytes[next])) ++next;
          const digits = written.replace(/^[+-]/, '') + (next < bytes.length ? String.fromCharCode(bytes[next]) : '');
          const base = !number.read ? 'unused' : /^0[xX]/.test(digits) ? 'hex' : /^0[0-9]/.test(digits) ? 'octal' : 'decimal';
          const wanted = codes.kinds[base] | gluedTo(number.from);
          for (let at = number.from; at < number.to; ++at) {
            if (layout(bytes[at])) continue;
            read[at] = 1;
            expect(at, wanted, `the number ${JSON.stringify(written)}`);
          }
          lastNumber = number.read ? number : null;
        }
      }
    } finally {
      session.close();
    }
    // What no read took is no command and no number.
    for (let at = 0; at < bytes.length && problems.length < 10; ++at) {
      if (!read[at] && kinds[at] !== 0 && (kinds[at] & 7) < codes.kinds.punctuation) {
        problems.push(`byte ${at}, which no read took: ${name(kinds[at])}`);
      }
    }
    return { problems, gluedNumbers };
  })();
}

describe('the editor\'s reading against the core\'s', () => {
  let page;
  withSharedPage((opened) => {
    page = opened;
  });

  test('every example and fuzz seed the page opens reads in the editor as the core reads it', async () => {
    const files = commandFiles();
    assert.ok(files.length > 50, `${files.length} files`);
    const texts = await openInPage(page, files);
    const codes = { kinds: KIND_CODES, names: NAMES, glued: GLUED };
    const disagreements = [];
    for (const [i, { name }] of files.entries()) {
      const text = texts[i];
      const kinds = editorKinds(text);
      const { problems, gluedNumbers } = await page.evaluate(COMPARE,
        { text, kindsBase64: Buffer.from(kinds).toString('base64'), codes });
      problems.push(...findingsDisagreements(Buffer.from(text), kinds, new Set(gluedNumbers)));
      if (problems.length > 0) disagreements.push(`${name}:\n  ${problems.slice(0, 10).join('\n  ')}`);
    }
    assert.deepEqual(disagreements, []);
  });
});

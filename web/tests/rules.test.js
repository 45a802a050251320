// The page's own rules, without a browser: the move-limit field's reading
// rule and steps (the window's spin field's table), where a finding's line
// and byte column and a byte offset of the command file fall in the
// editor's text, which files the page takes, and the editor's colours read
// from any point where their reading was saved.

import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { describe, test } from 'node:test';
import { fileURLToPath } from 'node:url';
import { ChangeSet, Text } from '@codemirror/state';
import { byteAtPosition, positionAtByte, positionOfLineColumn, utf8Of } from '../page/byte_positions.js';
import { holdsCommand, MAX_COMMAND_BYTES, textOfFile } from '../page/command_text.js';
import { acceptsTyped, readMoveLimit, stepMoveLimit } from '../page/move_limit.js';
import { ReadingCheckpoints } from '../page/reading_checkpoints.js';
import { countCommands, ReadingPieces } from '../page/reading_pieces.js';

describe('reading the move-limit field', () => {
  const cases = [
    ['1000000', 1000000, '1000000'],
    ['+7', 7, '+7'],
    ['007', 7, '007'],
    ['-5', -5, '-5'],
    ['   42', 42, '   42'],
    ['2147483647', 2147483647, '2147483647'],
    ['-2147483648', -2147483648, '-2147483648'],
    ['2147483648', 0, '0'],
    ['-2147483649', 0, '0'],
    ['99999999999999999999', 0, '0'],
    ['', 0, '0'],
    ['-', 0, '0'],
    ['1-2', 0, '0'],
    ['1.5', 0, '0'],
    ['1,5', 0, '0'],
    ['12 ', 0, '0'],
    ['\t12', 0, '0'],
    ['+-1', 0, '0'],
    ['1e3', 0, '0'],
    ['-0', 0, '-0'],
  ];
  for (const [text, value, after] of cases) {
    test(`"${text}" reads as ${value}, leaving "${after}"`, () => {
      assert.deepEqual(readMoveLimit(text), { value, text: after });
    });
  }

  test('steps wrap around at the 32-bit ends and start from what the text reads as', () => {
    assert.equal(stepMoveLimit('41', 1), '42');
    assert.equal(stepMoveLimit('', 1), '1');
    assert.equal(stepMoveLimit('0', -1), '-1');
    assert.equal(stepMoveLimit('2147483647', 1), '-2147483648');
    assert.equal(stepMoveLimit('-2147483648', -1), '2147483647');
    assert.equal(stepMoveLimit('abc', -1), '-1');
  });

  test('typing takes digits, signs, the decimal separator and control characters, not a line end', () => {
    assert.ok(acceptsTyped('+-0123456789', '.'));
    assert.ok(acceptsTyped(',', ','));
    assert.ok(acceptsTyped('\b', '.'));
    for (const refused of ['a', ' ', '\r', '\n', ',', 'x1']) assert.ok(!acceptsTyped(refused, '.'), refused);
  });
});

describe('positions in the editor text', () => {
  // Columns count bytes of UTF-8: "č" is two, "€" three, "𝄞" four (two
  // UTF-16 units in the text).
  const text = 'p(1) f(10)\nčč f(x)\n€𝄞 q(1)\n';
  const doc = Text.of(text.split('\n'));
  const cases = [
    [1, 1, 0],
    [1, 6, 5],
    [2, 1, 11],
    [2, 3, 12],
    [2, 5, 13],
    [2, 6, 14],
    [3, 4, 20],
    [3, 8, 22],
    [3, 9, 23],
    [3, 99, 27],
    [9, 1, text.length],
  ];
  for (const [line, column, index] of cases) {
    test(`${line}:${column} is index ${index}`, () => {
      assert.equal(positionOfLineColumn(doc, line, column), index);
    });
  }

  test('each character\'s byte offset, found by Node\'s own UTF-8 encoder, leads back to it', () => {
    let index = 0;
    for (const character of text) {
      const offset = Buffer.byteLength(text.slice(0, index));
      assert.equal(byteAtPosition(doc, index), offset, `index ${index}`);
      assert.equal(positionAtByte(doc, offset), index, `byte ${offset}`);
      index += character.length;
    }
    assert.equal(positionAtByte(doc, Buffer.byteLength(text)), text.length);
  });

  test('the text as UTF-8 is Node\'s own encoding of it, line ends and lone surrogates included', () => {
    const texts = ['', '\n', 'f(1)', text, 'a\n\nb\n', 'x\ud800y\n\udc00', '\u00a0\u20ac\ud834\udd1e'];
    for (const each of texts) {
      assert.deepEqual(Buffer.from(utf8Of(Text.of(each.split('\n')))), Buffer.from(each, 'utf8'), JSON.stringify(each));
    }
  });
});

describe('files the page takes', () => {
  test('a NUL byte makes a file binary: refused', () => {
    assert.match(textOfFile('a.png', Uint8Array.of(0x89, 0x50, 0x00, 0x29)).refusal, /a\.png is not a text file/);
  });

  test('a file over the size limit is refused, one at the limit taken', () => {
    assert.match(textOfFile('big.txt', new Uint8Array(MAX_COMMAND_BYTES + 1).fill(0x20)).refusal, /up to 16\.0 MiB/);
    assert.equal(textOfFile('max.txt', new Uint8Array(MAX_COMMAND_BYTES).fill(0x20)).refusal, undefined);
  });

  test('line ends become LF, a byte-order mark stays, bytes that are not UTF-8 are marked', () => {
    const bom = textOfFile('bom.txt', Uint8Array.of(0xef, 0xbb, 0xbf, 0x66, 0x0d, 0x0a, 0x72, 0x0d, 0x6c));
    assert.deepEqual(bom, { text: '\ufefff\nr\nl', replaced: false });
    assert.deepEqual(textOfFile('latin.txt', Uint8Array.of(0x66, 0xe9, 0x28)), { text: 'f\ufffd(', replaced: true });
  });

  test('a command is a ")" before the first Ctrl-Z', () => {
    assert.ok(holdsCommand(Buffer.from('f(10)')));
    assert.ok(!holdsCommand(Buffer.from('f10 l90')));
    assert.ok(!holdsCommand(Buffer.from('\x1af(10)')));
    assert.ok(holdsCommand(Buffer.from(')')));
  });
});

describe('the editor\'s colours', () => {
  const ROOT = join(dirname(fileURLToPath(import.meta.url)), '../..');
  // Every kind of piece, mistakes of every kind, characters of several bytes.
  const text = [
    readFileSync(join(ROOT, 'examples/every_command.txt'), 'utf8'),
    'p(1) č f(10) F(10) žluť f() c(300,-5,0x1FF) f(99999999999999999999999)',
    'r(90) f(1,2) f(08) f(10)) l(45) q(1) f(1.5) c(1-2,3) f(-) f(0x) f(07) f( 1 0 ) forward(5',
  ].join('\n');

  // Every state saved while reading `text` with `count`, with the number of
  // pieces before it; and all the pieces.
  function readSaving(count) {
    const pieces = [];
    const saved = [];
    const reading = new ReadingPieces(count, (from, to, kind) => pieces.push([from, to, kind]));
    for (let at = 0; at < text.length; ++at) {
      if (reading.settled) saved.push({ at, state: reading.save(), before: pieces.length });
      reading.read(text[at], at);
    }
    reading.finish();
    return { pieces, saved };
  }

  function resumed({ at, state }, count) {
    const pieces = [];
    const reading = new ReadingPieces(count, (from, to, kind) => pieces.push([from, to, kind]), structuredClone(state));
    reading.read(text.slice(at), at);
    reading.finish();
    return pieces;
  }

  test('read on from any saved state, the pieces are those of one reading', () => {
    const count = countCommands([text]);
    const { pieces, saved } = readSaving(count);
    assert.ok(saved.length > text.length / 2, `${saved.length} states saved`);
    for (const point of saved) assert.deepEqual(resumed(point, count), pieces.slice(point.before), `at ${point.at}`);
  });

  // Where the text's command count changes (an edit elsewhere), the states
  // said to hold for the new count must read on as a reading with that count.
  test('a saved state said to hold for another command count reads on as that count\'s reading', () => {
    const count = countCommands([text]);
    const { saved } = readSaving(count);
    for (const other of [0, 1, 17, count - 1, count + 3]) {
      const { pieces } = readSaving(other);
      const holding = saved.filter(({ state }) => ReadingPieces.holdsFor(state, other));
      assert.ok(holding.length > 0 && holding.length < saved.length, `${holding.length} hold for ${other}`);
      for (const point of holding) {
        const before = pieces.findIndex(([from]) => from >= point.at);
        assert.deepEqual(resumed(point, other), pieces.slice(before < 0 ? pieces.length : before), `${other} at ${point.at}`);
      }
    }
  });
});

describe('the reading kept along a text', () => {
  // A steady sequence of choices, the same at every run.
  function chooser(seed) {
    let state = seed;
    return (n) => {
      state = (state * 1103515245 + 12345) % 2147483648;
      return Math.floor((state / 2147483648) * n);
    };
  }

  // Every piece of `doc` read whole.
  function readWhole(doc) {
    const text = doc.toString();
    const pieces = [];
    const reading = new ReadingPieces(countCommands([text]), (from, to, kind) => pieces.push([from, to, kind]));
    reading.read(text, 0);
    reading.finish();
    return pieces;
  }

  const overlapping = (pieces, from, to) => pieces.filter(([pieceFrom, pieceTo]) => pieceTo > from && pieceFrom < to);

  // Commands with numbers glued to what follows them ("08" reads 0 and
  // then the word "8"; "1-2" two numbers): where such a number's read
  // starts decides what the words after it are.
  const LINES = ['p(1) f(10) c(255,0,9) r(90) f(0x1F) l(017) ', 'f(08)f(08)f(08) ', 'c(1-2,3)f(1.5)) ', 'f(1) f(1) f(1) ',
    'r(0x1Fg) f(99999999999999999999999)) '];
  const INSERTS = ['', 'f(1)', ')', '(', 'x', 'q', '0', '08', '\x1a', 'p(1,2)', 'c(1-2,3)', ' ', '\n', 'r(0x',
    '99999999999999999999999', 'F', '-', 'f(08)', '1)', '0x'];

  // Rounds of one to three edits at random places, then reads at random
  // places, none to three of them: edits of every kind (the command count
  // changed, a Ctrl-Z added, numbers glued to words, commands broken in
  // two) pile up unread, and a read may start before, between or after
  // what the edits set aside.
  test('read anywhere after any edits, the pieces are those of the new text read whole', () => {
    let reads = 0;
    const mismatches = [];
    for (let seed = 1; seed <= 40; ++seed) {
      const choose = chooser(seed);
      let doc = Text.of(Array.from({ length: 300 }, () => LINES[choose(LINES.length)].repeat(1 + choose(5))));
      const kept = new ReadingCheckpoints(doc);
      for (let round = 0; round < 120; ++round) {
        for (let edits = 1 + choose(3); edits > 0; --edits) {
          const from = choose(doc.length);
          const to = Math.min(doc.length, from + choose(4) * choose(20));
          const changes = ChangeSet.of([{ from, to, insert: INSERTS[choose(INSERTS.length)] }], doc.length);
          const edited = changes.apply(doc);
          kept.edited(changes, doc, edited);
          doc = edited;
        }
        assert.equal(kept.commandCount, countCommands([doc.toString()]), `seed ${seed}, round ${round}`);
        const looks = choose(4);
        const whole = looks > 0 ? readWhole(doc) : [];
        // Where the pass stops reading, which the word counts decide.
        const stop = whole.findLast(([, , kind]) => kind.startsWith('command'))?.[0] ?? 0;
        for (let look = 0; look < looks; ++look) {
          const from = look === 1 ? Math.max(0, stop - choose(3000)) : choose(doc.length);
          const to = Math.min(doc.length, from + choose(3000));
          const pieces = [];
          kept.read(doc, from, to, (pieceFrom, pieceTo, kind) => pieces.push([pieceFrom, pieceTo, kind]));
          const [got, expected] = [overlapping(pieces, from, to), overlapping(whole, from, to)];
          ++reads;
          if (JSON.stringify(got) !== JSON.stringify(expected)) mismatches.push(`seed ${seed}, round ${round}, ${from}..${to}`);
        }
      }
    }
    assert.ok(reads > 5000, `${reads} reads`);
    assert.deepEqual(mismatches, [], `${mismatches.length} of ${reads} reads differ from a whole reading`);
  });

  // Two edits before any read: the second earlier in the text.
  test('an edit before the states an unread edit set aside moves them by both edits', () => {
    const text = `${'f(1) '.repeat(6000)}f(08)f(08)f(08)`;
    let doc = Text.of([text]);
    const kept = new ReadingCheckpoints(doc);
    kept.read(doc, 0, doc.length, () => {});
    for (const [at, insert] of [[20000, 'f(1)'], [5000, 'q']]) {
      const changes = ChangeSet.of([{ from: at, insert }], doc.length);
      const edited = changes.apply(doc);
      kept.edited(changes, doc, edited);
      doc = edited;
    }
    const pieces = [];
    kept.read(doc, 5000, 9000, () => {});
    kept.read(doc, 30000, doc.length, (from, to, kind) => pieces.push([from, to, kind]));
    assert.deepEqual(overlapping(pieces, 30000, doc.length), overlapping(readWhole(doc), 30000, doc.length));
  });
});

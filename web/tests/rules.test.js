// The page's own rules, without a browser: the move-limit field's reading
// rule and steps (the window's spin field's table), where a finding's line
// and byte column fall in the editor's text, and which files the page takes.

import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { holdsCommand, indexOfPosition, MAX_COMMAND_BYTES, textOfFile } from '../page/command_text.js';
import { acceptsTyped, readMoveLimit, stepMoveLimit } from '../page/move_limit.js';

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
      assert.equal(indexOfPosition(text, line, column), index);
    });
  }
});

describe('files the page takes', () => {
  test('a NUL byte makes a file binary: refused', () => {
    assert.match(textOfFile('a.png', Uint8Array.of(0x89, 0x50, 0x00, 0x29)).refusal, /a\.png is not a text file/);
  });

  test('a file over the size limit is refused, one at the limit taken', () => {
    assert.match(textOfFile('big.txt', new Uint8Array(MAX_COMMAND_BYTES + 1).fill(0x20)).refusal, /up to 16\.0 MB/);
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

// The core's face (core.js, over web/core/include/web/binding.h) in the
// browser, as a script that imports it uses it: sessions of one core side by
// side, each drawing zelva-render's picture of its own file, and the file
// system's growth that a run's work file takes.

import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { describe, test } from 'node:test';
import { EXAMPLES, bmpRgba, pictureDifference, renderBmp, withSharedPage } from './support/harness.js';

describe('the core', () => {
  let page;
  withSharedPage((opened) => {
    page = opened;
  });

  test('sessions of one core drawn slice by slice in turn each draw their own picture', async () => {
    const names = ['tree', 'star', 'colour_wheel'];
    const texts = names.map((name) => readFileSync(join(EXAMPLES, `${name}.txt`), 'latin1'));
    const pictures = await page.evaluate(async (commandFiles) => {
      const { loadCore } = await import('./core.js');
      const core = await loadCore();
      const sessions = commandFiles.map((_, i) => core.openSession({ commandFile: `${i}.txt`, workFile: `${i}-data.txt` }));
      sessions.forEach((session, i) => {
        session.setMoveLimit(1000000);
        session.startRun(Uint8Array.from(commandFiles[i], (character) => character.charCodeAt(0)));
      });
      while (sessions.some((session) => session.view().run !== 'ended')) {
        for (const session of sessions) session.drawFor(1);
      }
      const base64 = (bytes) => {
        let binary = '';
        for (let i = 0; i < bytes.length; i += 0x8000) binary += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
        return btoa(binary);
      };
      const bmps = sessions.map((session) => base64(session.bmp()));
      for (const session of sessions) session.close();
      return bmps;
    }, texts);
    names.forEach((name, i) => {
      const expected = renderBmp(join(EXAMPLES, `${name}.txt`));
      assert.equal(pictureDifference(bmpRgba(Buffer.from(pictures[i], 'base64')), bmpRgba(expected)), '', name);
    });
  });

  // The in-memory file system would grow a work file by an eighth at a time
  // past 1 MB; core.js has it grow at once to the size of the command file,
  // through the file system's own growth, which a new emscripten may change.
  test('a run\'s work file grows at once to the size of its command file', async () => {
    const grown = await page.evaluate(async () => {
      const { loadCore } = await import('./core.js');
      const core = await loadCore();
      const session = core.openSession({ commandFile: 'grown.txt', workFile: 'grown-data.txt' });
      // Some 250 kB of work from 4 MB of command file, most of it layout.
      const bytes = new TextEncoder().encode(`f(1)${' '.repeat(76)}`.repeat(50000));
      session.setMoveLimit(0);
      session.startRun(bytes);
      const { node } = core.module.FS.lookupPath(session.workFile);
      const answer = { patched: core.growsFilesAtOnce, work: node.usedBytes, room: node.contents.length, command: bytes.length };
      session.close();
      return answer;
    });
    assert.ok(grown.patched, 'the file system is not the one core.js grows');
    assert.equal(grown.work, 250000);
    assert.ok(grown.room >= grown.command, `room for ${grown.room} bytes, not ${grown.command}`);
  });
});

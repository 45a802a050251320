// node bench/web_grade.mjs SITE ZELVA_GRADE TARGET ATTEMPT [ROUNDS]
// The page's comparison against the native grader, in headless Chromium:
// the core's session (web/page/core.js) given TARGET's trace as an
// exercise's link holds it, and ATTEMPT graded against it, as "Compare
// with the target" grades the editor's text. Each round times, in the
// page, the target set from its trace (what opening the exercise costs)
// and the attempt graded (what each comparison costs), and natively
// `zelva-grade TARGET ATTEMPT` (which draws the target too) on every core
// and on one. Prints the medians and the page's ratios to the native grader.

import { spawnSync } from 'node:child_process';
import { readFileSync } from 'node:fs';
import { launchBrowser } from '../web/tests/support/browser.js';
import { serveFolder } from '../web/tests/support/static_server.js';

const [site, grade, targetFile, attemptFile, rounds = '5'] = process.argv.slice(2);
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

function nativeGrade(oneCore) {
  const [program, args] = oneCore ? ['taskset', ['-c', '0', grade]] : [grade, []];
  const start = performance.now();
  const { status } = spawnSync(program, [...args, targetFile, attemptFile], { stdio: 'ignore' });
  if (status !== 0 && status !== 1) throw new Error('zelva-grade failed');
  return performance.now() - start;
}

const server = await serveFolder(site);
const browser = await launchBrowser();
try {
  const page = await browser.context.newPage();
  await page.goto(server.url);
  await page.waitForSelector('html[data-state="idle"]');
  await page.evaluate(async ([target, attempt]) => {
    const { loadCore } = await import('./core.js');
    const session = (await loadCore()).openSession({ commandFile: 'bench.txt', workFile: 'bench-data.txt' });
    const bytes = (text) => Uint8Array.from(text, (character) => character.charCodeAt(0));
    window.bench = { session, target: bytes(target), attempt: bytes(attempt) };
    window.bench.trace = session.trace(window.bench.target, 1000000);
  }, [readFileSync(targetFile, 'latin1'), readFileSync(attemptFile, 'latin1')]);
  const times = { target: [], grade: [], native: [], nativeOneCore: [] };
  let verdict = '';
  for (let round = 0; round < Number(rounds); ++round) {
    const measured = await page.evaluate(() => {
      const { session, trace, attempt } = window.bench;
      const start = performance.now();
      session.setTarget(trace);
      const targetSet = performance.now();
      const graded = session.grade('attempt', attempt, { moveLimit: 1000000, tolerance: 0 });
      return { target: targetSet - start, grade: performance.now() - targetSet, verdict: graded.verdict, move: graded.move };
    });
    times.target.push(measured.target);
    times.grade.push(measured.grade);
    verdict = `${measured.verdict}${measured.move === null ? '' : ` at move ${measured.move}`}`;
    times.native.push(nativeGrade(false));
    times.nativeOneCore.push(nativeGrade(true));
  }
  const traceBytes = await page.evaluate(() => window.bench.trace.length);
  const [target, graded, native, oneCore] = [times.target, times.grade, times.native, times.nativeOneCore].map(median);
  console.log(`verdict: ${verdict}; the target's trace ${(traceBytes / 1e6).toFixed(1)} MB`);
  console.log(`page: target set from its trace ${target.toFixed(0)} ms, the attempt graded ${graded.toFixed(0)} ms, `
    + `together ${(target + graded).toFixed(0)} ms`);
  console.log(`zelva-grade: ${native.toFixed(0)} ms on every core, ${oneCore.toFixed(0)} ms on one`);
  console.log(`page / zelva-grade: the comparison ${(graded / native).toFixed(2)}x (${(graded / oneCore).toFixed(2)}x `
    + `on one core), with the target ${((target + graded) / native).toFixed(2)}x `
    + `(${((target + graded) / oneCore).toFixed(2)}x)`);
} finally {
  await browser.close();
  await server.close();
}

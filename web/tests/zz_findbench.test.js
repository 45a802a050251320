import { test } from 'node:test';
import { startSuite, openPage, chooseExample, waitIdle } from './support/harness.js';
test('find bench', async () => {
  const suite = await startSuite();
  const page = await openPage(suite);
  await chooseExample(page, 'million_moves');
  await page.evaluate(() => {
    window.times = {};
    new MutationObserver(() => { if (document.documentElement.dataset.run === 'ended') window.times.ended ??= performance.now(); })
      .observe(document.documentElement, { attributes: true });
    new MutationObserver(() => { window.times.described ??= performance.now(); })
      .observe(document.getElementById('description'), { childList: true, characterData: true, subtree: true });
  });
  await page.click('#draw');
  await waitIdle(page);
  await page.waitForFunction(() => window.times.described);
  const clickAt = (px, py) => page.evaluate(([px, py]) => {
    const canvas = document.getElementById('picture');
    const frame = canvas.parentElement;
    const box = canvas.getBoundingClientRect();
    const at = { clientX: box.left + (px + 0.5) * box.width / 700, clientY: box.top + (py + 0.5) * box.height / 700, pointerId: 1, button: 0, bubbles: true };
    const start = performance.now();
    canvas.dispatchEvent(new PointerEvent('pointerdown', at));
    canvas.dispatchEvent(new PointerEvent('pointerup', at));
    return { ms: performance.now() - start, move: document.getElementById('pointer').dataset.move };
  }, [px, py]);
  const memory = () => page.evaluate(() => performance.memory?.usedJSHeapSize);
  console.log('describe after end (ms, incl. idle wait):', await page.evaluate(() => window.times.described - window.times.ended));
  for (const [px, py] of [[350, 350], [300, 300], [400, 420]]) {
    console.log('click', px, py, await clickAt(px, py));
    // back to the end
    await page.evaluate(() => { const t = document.getElementById('timeline'); t.value = t.max; t.dispatchEvent(new Event('input')); });
    await waitIdle(page);
  }
  await suite.close();
});

// Save animation's files, refusals, cancel and the page's use meanwhile in
// Firefox too (support/browser.js).
import { describe } from 'node:test';

process.env.ZELVA_BROWSER = 'firefox';
describe('in Firefox', () => import('../animation.test.js'));

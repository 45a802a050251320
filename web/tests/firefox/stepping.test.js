// Stepping's spans and states in Firefox too (support/browser.js).
import { describe } from 'node:test';

process.env.ZELVA_BROWSER = 'firefox';
describe('in Firefox', () => import('../stepping.test.js'));

// Links to a moment's pictures and states in Firefox too (support/browser.js).
import { describe } from 'node:test';

process.env.ZELVA_BROWSER = 'firefox';
describe('in Firefox', () => import('../moment.test.js'));

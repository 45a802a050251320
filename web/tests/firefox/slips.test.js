// The learner's slips, with their places and severities, in Firefox too
// (support/browser.js).
import { describe } from 'node:test';

process.env.ZELVA_BROWSER = 'firefox';
describe('in Firefox', () => import('../slips.test.js'));

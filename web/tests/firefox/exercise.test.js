// Exercises' target layer, saved pictures and comparisons in Firefox too
// (support/browser.js).
import { describe } from 'node:test';

process.env.ZELVA_BROWSER = 'firefox';
describe('in Firefox', () => import('../exercise.test.js'));

// A run played at a pace and the turtle's layer in Firefox too
// (support/browser.js).
import { describe } from 'node:test';

process.env.ZELVA_BROWSER = 'firefox';
describe('in Firefox', () => import('../playing.test.js'));

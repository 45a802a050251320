// The move found for a pixel, the readout, measuring and zoom in Firefox
// too (support/browser.js).
import { describe } from 'node:test';

process.env.ZELVA_BROWSER = 'firefox';
describe('in Firefox', () => import('../picture_tools.test.js'));

// Every example's picture and saved files in Firefox too (support/browser.js).
import { describe } from 'node:test';

process.env.ZELVA_BROWSER = 'firefox';
describe('in Firefox', () => import('../examples.test.js'));

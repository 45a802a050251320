// The editor's colours and marks in Firefox too (support/browser.js).
import { describe } from 'node:test';

process.env.ZELVA_BROWSER = 'firefox';
describe('in Firefox', () => import('../editor.test.js'));

// @ts-check
// The check beside the editor: what zelva-render --check reports for the
// command file, as @codemirror/lint's diagnostics, from a linter() source
// that asks the check's worker (checker.js) once the text has settled, and
// again when the move limit the check counts with changes (the editor's
// state holds it: checkedMoveLimit). Lint drops an answer for a text that
// has changed since; the source drops one for a limit that has. A drawing
// run played at once comes first: while it plays, the source's check waits
// (and a long one under way gives way to it, checker.js). The state of the
// check is shown in #check-state.

import { forceLinting, linter } from '@codemirror/lint';
import { StateEffect, StateField } from '@codemirror/state';
import { EditorView } from '@codemirror/view';
import { positionOfLineColumn, utf8Of } from './byte_positions.js';
import { MAX_COMMAND_BYTES } from './command_text.js';
import { DEFAULT_MOVE_LIMIT } from './move_limit.js';
import { isInstant } from './speeds.js';

/** @typedef {import('@codemirror/lint').Diagnostic} Diagnostic */
/** @typedef {import('@codemirror/state').Text} Text */
/** @typedef {import('./core.js').Finding} Finding */
/** @typedef {import('./checker.js').Checker} Checker */
/** @typedef {import('./run_state.js').RunState} RunState */

// Waits after typing before the check follows the text.
const SETTLE_MS = 300;
// More are counted but not marked: a file full of mistakes can make millions.
const MAX_SHOWN = 1000;

/** @type {import('@codemirror/state').StateEffectType<number>} */
const setMoveLimit = StateEffect.define();
// Asks for the check of the text as it stands.
/** @type {import('@codemirror/state').StateEffectType<null>} */
const recheck = StateEffect.define();

/**
 * Whether the update asks for a new check beside a change of the text.
 * @param {import('@codemirror/view').ViewUpdate} update
 */
function asksForCheck(update) {
  if (update.startState.field(checkedMoveLimit) !== update.state.field(checkedMoveLimit)) return true;
  return update.transactions.some((transaction) => transaction.effects.some((effect) => effect.is(recheck)));
}

// The move limit the check counts with.
const checkedMoveLimit = StateField.define({
  create: () => DEFAULT_MOVE_LIMIT,
  update(limit, transaction) {
    for (const effect of transaction.effects) if (effect.is(setMoveLimit)) limit = effect.value;
    return limit;
  },
});

/**
 * The end of the finding's word or number, for its mark: up to the next
 * layout or punctuation, at least one character where the line has one.
 * @param {Text} doc
 * @param {number} from
 */
function markEnd(doc, from) {
  const line = doc.lineAt(from);
  const rest = line.text.slice(from - line.from);
  const length = rest.search(/[ \t(),]|$/);
  return from + Math.max(length, Math.min(rest.length, 1));
}

// Lint's severity for the check's: a note is shown as information.
const LINT_SEVERITY = Object.freeze({ warning: 'warning', note: 'info' });

/**
 * The check's findings as lint marks, each as "line:column: text" (the text
 * alone for the file as a whole).
 * @param {Text} doc
 * @param {Finding[]} findings
 * @returns {Diagnostic[]}
 */
function diagnosticsOf(doc, findings) {
  return findings.map(({ line, column, severity, text }) => {
    const from = line === 0 ? 0 : positionOfLineColumn(doc, line, column);
    return {
      from,
      to: markEnd(doc, from),
      severity: /** @type {'warning' | 'info'} */ (LINT_SEVERITY[severity]),
      message: line === 0 ? text : `${line}:${column}: ${text}`,
    };
  });
}

/**
 * @param {number} shown
 * @param {number} total
 */
function summary(shown, total) {
  if (total === 0) return 'no mistakes found';
  if (total === shown) return `${total} to look at`;
  return `${total} to look at; the first ${shown} are marked, … and ${total - shown} more`;
}

// A promise that never settles: the answer of a check made stale, which
// lint is then never given.
const never = () => new Promise(() => {});

export class Findings {
  /**
   * `runs` and `speed` say whether a run plays at once.
   * @param {{ checker: Checker, element: HTMLElement, runs: RunState, speed: HTMLSelectElement }} parts
   */
  constructor({ checker, element, runs, speed }) {
    this.checker = checker;
    this.element = element;
    this.runs = runs;
    this.speed = speed;
    /** @type {(() => void)[]} sources waiting for a run to let checks start */
    this.waiters = [];
    runs.addEventListener('phase', () => this.followRuns());
    speed.addEventListener('change', () => this.followRuns());
  }

  // The editor's extensions: the linter, with the move limit in its state.
  get extension() {
    return [
      checkedMoveLimit,
      linter((view) => this.source(view), { delay: SETTLE_MS, needsRefresh: asksForCheck }),
      // The findings shown are about to be replaced, those of a check under
      // way out of date.
      EditorView.updateListener.of((update) => {
        if (update.docChanged || asksForCheck(update)) this.checking();
      }),
    ];
  }

  /**
   * The text in `view` is checked now, with `limit` from now on: for a text
   * taken in whole, or a move limit changed, as typing is not.
   * @param {EditorView} view
   * @param {number} limit
   */
  checkNow(view, limit) {
    view.dispatch({ effects: [setMoveLimit.of(limit), recheck.of(null)] });
    forceLinting(view);
  }

  // A text is on its way: the findings shown are about to be replaced.
  checking() {
    this.show('checking…', null);
  }

  /**
   * The linter's source: the findings of the text and limit in `view`,
   * once no run played at once keeps the check waiting.
   * @param {EditorView} view
   * @returns {Promise<Diagnostic[]>}
   */
  async source(view) {
    const { state } = view;
    const bytes = utf8Of(state.doc);
    if (bytes.length > MAX_COMMAND_BYTES) {
      this.show('', 0);
      return [];
    }
    await this.checksMayStart();
    const answer = await this.checker.check(bytes, state.field(checkedMoveLimit), MAX_SHOWN);
    const now = view.state;
    if (now.doc !== state.doc || now.field(checkedMoveLimit) !== state.field(checkedMoveLimit)) return never();
    if ('error' in answer) {
      this.show(`not checked: ${answer.error}`, 0);
      return [];
    }
    this.show(summary(answer.findings.length, answer.total), answer.total);
    return diagnosticsOf(state.doc, answer.findings);
  }

  // While a run plays at once, no check starts.
  get runPlaysAtOnce() {
    return this.runs.playing && isInstant(this.speed.value);
  }

  /** @returns {Promise<void>} */
  checksMayStart() {
    if (!this.runPlaysAtOnce) return Promise.resolve();
    return new Promise((resolve) => this.waiters.push(resolve));
  }

  followRuns() {
    if (this.runPlaysAtOnce) {
      this.checker.hold();
      return;
    }
    this.checker.release();
    for (const resolve of this.waiters.splice(0)) resolve();
  }

  /**
   * @param {string} text
   * @param {number | null} total null while checking
   */
  show(text, total) {
    this.element.textContent = text ? `(${text})` : '';
    if (total === null) delete this.element.dataset.total;
    else this.element.dataset.total = String(total);
  }
}

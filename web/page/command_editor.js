// @ts-check
// The command file's editor: CodeMirror with line numbers, the reading's
// colours (reading_colours.js), the check's findings as lint marks
// (findings.js, whose extension comes in) with the lint panel that lists
// them, search, undo, and a span that can be highlighted from outside
// (highlighted_span.js). It lives in a shadow root of its host
// element, where CodeMirror's own styles are constructed style sheets,
// which a Content-Security-Policy without inline styles lets through.

import { defaultKeymap, history, historyKeymap } from '@codemirror/commands';
import {
  closeLintPanel, forEachDiagnostic, lintGutter, lintKeymap, openLintPanel, previousDiagnostic, setDiagnostics,
} from '@codemirror/lint';
import { search, searchKeymap, searchPanelOpen } from '@codemirror/search';
import { Annotation, EditorState, Prec } from '@codemirror/state';
import {
  drawSelection, EditorView, highlightActiveLineGutter, highlightSpecialChars, keymap, lineNumbers, showPanel,
} from '@codemirror/view';
import { keepUtf8, utf8Of } from './byte_positions.js';
import { editorTheme } from './editor_theme.js';
import { highlightedSpan } from './highlighted_span.js';
import { readingColours } from './reading_colours.js';
import { RunHighlight } from './run_highlight.js';

/** @typedef {import('./highlighted_span.js').Span} Span */

// Marks a change that is no edit of the user's: a file or an example taken in.
/** @type {import('@codemirror/state').AnnotationType<boolean>} */
const loaded = Annotation.define();

/**
 * Whether the findings' list is open in `state`: of the panels shown, one
 * is not the search's.
 * @param {EditorState} state
 */
function findingsListOpenIn(state) {
  const panels = state.facet(showPanel).filter((panel) => panel !== null).length;
  return panels > (searchPanelOpen(state) ? 1 : 0);
}

/**
 * Opens the findings' list with the focus in it, the window left where it
 * stands: the browser would scroll the focused list into view, by as much
 * as the page is long on a phone.
 * @param {EditorView} view
 */
function openFindingsList(view) {
  const { scrollX, scrollY } = window;
  openLintPanel(view);
  window.scrollTo(scrollX, scrollY);
  return true;
}

/**
 * Typing over a selection, made here rather than by the browser: replacing
 * text that spans the reading's coloured elements, the browser writes an
 * inline style to keep their look, which the page's policy refuses (and
 * reports as an error) before the editor draws the text anew anyway.
 * @param {InputEvent} event
 * @param {EditorView} view
 */
function typeOverSelection(event, view) {
  const { state } = view;
  if (event.inputType !== 'insertText' || !event.data || view.composing) return false;
  if (state.selection.ranges.every((range) => range.empty)) return false;
  event.preventDefault();
  view.dispatch(state.replaceSelection(event.data), { userEvent: 'input.type', scrollIntoView: true });
  return true;
}

// Tells of every change of the text but load()'s as the event 'edited', and
// of every opening and closing of the findings' list as 'list'.
export class CommandEditor extends EventTarget {
  /**
   * @param {HTMLElement} host
   * @param {import('@codemirror/state').Extension} findings the check's (findings.js)
   */
  constructor(host, findings) {
    super();
    this.text = '';
    /** @type {import('@codemirror/state').Text | null} the document `text` was made of */
    this.textOf = null;
    this.listOpen = false;
    // A text taken in is shown from its top at the editor's next measure.
    this.scrollingToTop = false;
    const root = host.attachShadow({ mode: 'open' });
    this.view = new EditorView({
      parent: root,
      root,
      state: EditorState.create({ extensions: [this.extensions(), findings] }),
    });
    this.runHighlight = new RunHighlight(this.view);
    // A click on a finding in the list (which selects its mark) puts the
    // cursor at its start, in the editor; the keys move through the list
    // and leave the focus there.
    root.addEventListener('click', (event) => {
      const { view } = this;
      const { main } = view.state.selection;
      if (view.contentDOM.contains(/** @type {Node} */ (event.target)) || !this.marksFinding(main)) return;
      view.dispatch({ selection: { anchor: main.from } });
      view.focus();
    });
  }

  extensions() {
    return [
      lineNumbers(),
      // A long line drawn whole, its every command a coloured element, takes
      // the browser a tenth of a second to lay out wherever the editor comes
      // to it; wrapped, only the rows in view are drawn.
      EditorView.lineWrapping,
      highlightActiveLineGutter(),
      highlightSpecialChars(),
      history(),
      drawSelection(),
      search({ top: true }),
      lintGutter(),
      readingColours,
      highlightedSpan,
      editorTheme,
      EditorState.phrases.of({ Diagnostics: 'Findings of the check', 'No diagnostics': 'No findings' }),
      // In the page's order of focus (axe counts no other way into its scroller).
      EditorView.contentAttributes.of({
        'aria-label': 'The command file', tabindex: '0', spellcheck: 'false', autocapitalize: 'off',
        autocorrect: 'off',
      }),
      EditorView.domEventHandlers({ beforeinput: typeOverSelection }),
      // A text taken in goes to its top by the editor's own scroller alone:
      // CodeMirror's scrolling into view scrolls the window too, and a page
      // opened so hides its header and picture.
      EditorView.scrollHandler.of((view) => {
        if (!this.scrollingToTop) return false;
        this.scrollingToTop = false;
        view.scrollDOM.scrollTop = 0;
        return true;
      }),
      Prec.high(keymap.of([{ key: 'Shift-F8', run: previousDiagnostic }, { key: 'Mod-Shift-m', run: openFindingsList, preventDefault: true }])),
      keymap.of([...defaultKeymap, ...historyKeymap, ...searchKeymap, ...lintKeymap]),
      EditorView.updateListener.of((update) => {
        this.runHighlight?.follow(update);
        if (update.docChanged && !update.transactions.some((transaction) => transaction.annotation(loaded))) {
          this.dispatchEvent(new Event('edited'));
        }
        const open = findingsListOpenIn(update.state);
        if (open === this.listOpen) return;
        this.listOpen = open;
        this.dispatchEvent(new Event('list'));
      }),
    ];
  }

  // The text, made once per document.
  get value() {
    const { doc } = this.view.state;
    if (this.textOf !== doc) {
      this.text = doc.toString();
      this.textOf = doc;
    }
    return this.text;
  }

  // The text as UTF-8, the command file it stands for.
  utf8() {
    return utf8Of(this.view.state.doc);
  }

  /**
   * Takes in a whole new text, no edit of the user's: the findings go, the
   * cursor goes to its start. `bytes`, when given, are the text's UTF-8.
   * @param {string} text
   * @param {Uint8Array<ArrayBuffer> | null} bytes
   */
  load(text, bytes = null) {
    this.scrollingToTop = true;
    this.replace(text, { annotations: loaded.of(true), selection: { anchor: 0 }, scrollIntoView: true });
    if (bytes) keepUtf8(this.view.state.doc, bytes);
  }

  // Replaces the whole text as an edit would (scripts and tests type this way).
  /** @param {string} text */
  replaceAsTyped(text) {
    const anchor = Math.min(this.view.state.selection.main.head, text.length);
    this.replace(text, { userEvent: 'input.replace', selection: { anchor } });
  }

  /**
   * The whole text replaced by `text`, with the rest of the edit as `edit`
   * describes it (its selection, annotations, user event).
   * @param {string} text
   * @param {Parameters<import('@codemirror/view').EditorView['dispatch']>[0]} edit
   */
  replace(text, edit) {
    const { state } = this.view;
    this.view.dispatch({
      ...edit,
      changes: { from: 0, to: state.doc.length, insert: text },
      effects: setDiagnostics(state, []).effects,
    });
  }

  // A run starts over the text as it stands: its spans are of this text.
  runStarted() {
    this.runHighlight.started();
  }

  // Highlights the run's bytes from..to (half open), where they now stand,
  // and returns their range (run_highlight.js); null bytes, or bytes
  // edited away, leave no highlight.
  /**
   * @param {number | null} fromByte
   * @param {number | null} toByte
   */
  highlightRunBytes(fromByte, toByte) {
    return this.runHighlight.show(fromByte, toByte);
  }

  /**
   * @param {Span} range
   * @returns {string} the text of `range`
   */
  textIn(range) {
    return this.view.state.sliceDoc(range.from, range.to);
  }

  // The findings marked from `range.from` up to `range.to`, each as the
  // list shows it ("line:column: text").
  /**
   * @param {Span} range
   * @returns {string[]}
   */
  findingsWithin(range) {
    /** @type {string[]} */
    const within = [];
    forEachDiagnostic(this.view.state, (diagnostic, from) => {
      if (from >= range.from && from < range.to) within.push(diagnostic.message);
    });
    return within;
  }

  /**
   * Whether `range` is a finding's mark.
   * @param {Span} range
   */
  marksFinding({ from, to }) {
    let found = false;
    forEachDiagnostic(this.view.state, (_, markFrom, markTo) => {
      found ||= markFrom === from && markTo === to;
    });
    return found;
  }

  get findingsListOpen() {
    return findingsListOpenIn(this.view.state);
  }

  // Opens the list with the focus in it, or closes it.
  toggleFindingsList() {
    if (!closeLintPanel(this.view)) openFindingsList(this.view);
    return true;
  }

  get selection() {
    return this.view.state.selection.main;
  }
}

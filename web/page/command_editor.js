// The command file's editor: CodeMirror with line numbers, the reading's
// colours (reading_colours.js), the check's findings as lint marks with a
// panel that lists them, search, undo, and a span that can be highlighted
// from outside (highlighted_span.js). It lives in a shadow root of its host
// element, where CodeMirror's own styles are constructed style sheets,
// which a Content-Security-Policy without inline styles lets through.

import { defaultKeymap, history, historyKeymap } from '@codemirror/commands';
import {
  closeLintPanel, forEachDiagnostic, lintGutter, lintKeymap, openLintPanel, previousDiagnostic, setDiagnostics,
} from '@codemirror/lint';
import { search, searchKeymap } from '@codemirror/search';
import { Annotation, EditorState, Prec } from '@codemirror/state';
import {
  drawSelection, EditorView, highlightActiveLineGutter, highlightSpecialChars, keymap, lineNumbers,
} from '@codemirror/view';
import { positionOfLineColumn, utf8Of } from './byte_positions.js';
import { editorTheme } from './editor_theme.js';
import { highlightedSpan } from './highlighted_span.js';
import { readingColours } from './reading_colours.js';
import { RunHighlight } from './run_highlight.js';

// Marks a change that is no edit of the user's: a file or an example taken in.
const loaded = Annotation.define();

// The end of the finding's word or number, for its mark: up to the next
// layout or punctuation, at least one character where the line has one.
function markEnd(doc, from) {
  const line = doc.lineAt(from);
  const rest = line.text.slice(from - line.from);
  const length = rest.search(/[ \t(),]|$/);
  return from + Math.max(length, Math.min(rest.length, 1));
}

// Tells of every change of the text but load()'s as the event 'edited', and
// of every opening and closing of the findings' list as 'list'.
export class CommandEditor extends EventTarget {
  constructor(host) {
    super();
    this.text = '';
    this.textOf = null;  // the document `text` was made of
    this.listOpen = false;
    const root = host.attachShadow({ mode: 'open' });
    this.view = new EditorView({
      parent: root,
      root,
      state: EditorState.create({ extensions: this.extensions() }),
    });
    this.runHighlight = new RunHighlight(this.view);
    // A click on a finding puts the cursor at its start, in the editor; the
    // keys move through the list and leave the focus there.
    root.addEventListener('click', (event) => {
      if (!event.target.closest?.('.cm-panel-lint li')) return;
      this.view.dispatch({ selection: { anchor: this.view.state.selection.main.from } });
      this.view.focus();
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
      Prec.high(keymap.of([{ key: 'Shift-F8', run: previousDiagnostic }])),
      keymap.of([...defaultKeymap, ...historyKeymap, ...searchKeymap, ...lintKeymap]),
      EditorView.updateListener.of((update) => {
        this.runHighlight?.follow(update);
        if (update.docChanged && !update.transactions.some((transaction) => transaction.annotation(loaded))) {
          this.dispatchEvent(new Event('edited'));
        }
        const open = this.findingsListOpen;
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

  // Takes in a whole new text, no edit of the user's: the findings go, the
  // cursor goes to its start.
  load(text) {
    this.replace(text, { annotations: loaded.of(true), selection: { anchor: 0 }, scrollIntoView: true });
  }

  // Replaces the whole text as an edit would (scripts and tests type this way).
  replaceAsTyped(text) {
    const anchor = Math.min(this.view.state.selection.main.head, text.length);
    this.replace(text, { userEvent: 'input.replace', selection: { anchor } });
  }

  replace(text, spec) {
    const { state } = this.view;
    this.view.dispatch({
      ...spec,
      changes: { from: 0, to: state.doc.length, insert: text },
      effects: setDiagnostics(state, []).effects,
    });
  }

  // The check's findings ({ line, column, text }) as lint marks, each as
  // "line:column: text" (the text alone for the file as a whole).
  showFindings(findings) {
    const { doc } = this.view.state;
    const diagnostics = findings.map(({ line, column, text }) => {
      const from = line === 0 ? 0 : positionOfLineColumn(doc, line, column);
      return {
        from,
        to: markEnd(doc, from),
        severity: 'warning',
        message: line === 0 ? text : `${line}:${column}: ${text}`,
      };
    });
    this.view.dispatch(setDiagnostics(this.view.state, diagnostics));
  }

  // A run starts over the text as it stands: its spans are of this text.
  runStarted() {
    this.runHighlight.started();
  }

  // Highlights the run's bytes from..to (half open), where they now stand,
  // and returns their range (run_highlight.js); null bytes, or bytes
  // edited away, leave no highlight.
  highlightRunBytes(fromByte, toByte) {
    return this.runHighlight.show(fromByte, toByte);
  }

  // The text of `range`.
  textIn(range) {
    return this.view.state.sliceDoc(range.from, range.to);
  }

  // The findings marked from `range.from` up to `range.to`, each as the
  // list shows it ("line:column: text").
  findingsWithin(range) {
    const within = [];
    forEachDiagnostic(this.view.state, (diagnostic, from) => {
      if (from >= range.from && from < range.to) within.push(diagnostic.message);
    });
    return within;
  }

  get findingsListOpen() {
    return this.view?.dom.querySelector('.cm-panel-lint') != null;
  }

  // Opens the list with the focus in it, or closes it.
  toggleFindingsList() {
    if (this.findingsListOpen) closeLintPanel(this.view);
    else openLintPanel(this.view);
  }

  get selection() {
    return this.view.state.selection.main;
  }
}

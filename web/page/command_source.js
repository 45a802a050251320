// @ts-check
// The command file the page draws, and where it comes from: the editor, an
// example, a file opened from disk, or the page's address. The check follows
// the editor's text itself (findings.js); the address follows the text once
// typing has settled for a moment, and at once when a file is taken in. A
// text of the learner's own (any that is not an unchanged example) is kept
// in the browser's storage once it has settled (kept_text.js), and aside
// when an example takes its place, for "(your own)" to bring back.

import { holdsCommand, isOwnText, MAX_COMMAND_BYTES, textOfFile, tooBig } from './command_text.js';
import { keepText } from './kept_text.js';
import { fragmentFor } from './share_link.js';
import { NO_COMMAND } from './status_line.js';
import { whenIdle } from './when_idle.js';

/** @typedef {import('./command_editor.js').CommandEditor} CommandEditor */
/** @typedef {import('./findings.js').Findings} Findings */
/** @typedef {import('./move_limit_field.js').MoveLimitField} MoveLimitField */
/** @typedef {import('./status_line.js').StatusLine} StatusLine */

// Waits after typing before the address follows the text.
const SETTLE_MS = 300;

const LINK_WORDS = 'The page\'s address is the link to this text: whoever opens it sees this drawing.';
const TOO_LONG_WORDS = 'The text is too long for the address: share it as a file.';

export class CommandSource {
  /**
   * `limitField` gives the move limit the check and the address use.
   * @param {{
   *   editor: CommandEditor, examples: HTMLSelectElement, linkNote: HTMLElement, copyLink: HTMLButtonElement,
   *   findings: Findings, limitField: MoveLimitField, status: StatusLine,
   * }} parts
   */
  constructor({ editor, examples, linkNote, copyLink, findings, limitField, status }) {
    this.editor = editor;
    this.examples = examples;
    this.linkNote = linkNote;
    this.copyLink = copyLink;
    this.findings = findings;
    this.limitField = limitField;
    this.status = status;
    this.example = ''; // the example the text still is, if it is one
    this.fileName = ''; // the file the text was opened from, edited or not
    this.settleTimer = 0;
    this.addressVersion = 0;
    // The fields of an exercise the page opened, which the address keeps.
    /** @type {URLSearchParams | undefined} */
    this.keptFields = undefined;
    // The move the timeline was set to, which the address names until the
    // text changes or a run starts.
    /** @type {number | null} */
    this.shownMove = null;
    // A broken link's address stays as it was until the text changes.
    this.addressHeld = false;
    /**
     * The own text an example took the place of, or the UTF-8 of the one
     * the last visit kept (made a text only if it is brought back).
     * @type {{ text: string, fileName: string } | { bytes: Uint8Array<ArrayBuffer>, fileName: string } | null}
     */
    this.ownText = null;
    // A link's text is kept in storage only once the learner edits it: it
    // is not theirs yet, and would take the place of the text that is.
    this.keepsText = true;
    editor.addEventListener('edited', () => this.edited());
  }

  /** @returns {Uint8Array<ArrayBuffer>} the editor's text as UTF-8 */
  bytes() {
    return this.editor.utf8();
  }

  // Whether the editor holds a text of the learner's own, which an example
  // replaces only after asking.
  get holdsOwnText() {
    return !this.example && this.editor.value.trim() !== '';
  }

  // The own text is put aside, for "(your own)" to bring back.
  putOwnTextAside() {
    if (this.holdsOwnText) this.ownText = { text: this.editor.value, fileName: this.fileName };
  }

  /**
   * The own text put aside (or kept by the last visit, page.js) back in
   * the editor; without one, the text in the editor counts as own from now.
   * @returns {boolean} whether a text was brought back
   */
  bringOwnTextBack() {
    const own = this.ownText;
    if (!own) {
      this.example = '';
      this.examples.value = '';
      return false;
    }
    this.addressHeld = false;
    if ('bytes' in own) this.setText(new TextDecoder().decode(own.bytes), { bytes: own.bytes });
    else this.setText(own.text);
    this.fileName = own.fileName;
    return true;
  }

  edited() {
    this.shownMove = null;
    this.addressHeld = false;
    this.keepsText = true;
    this.example = '';
    this.examples.value = '';
    clearTimeout(this.settleTimer);
    this.settleTimer = setTimeout(() => this.followText(), SETTLE_MS);
  }

  /**
   * Takes in a file's text; `bytes`, when given, are its UTF-8.
   * @param {string} text
   * @param {{ example?: string, bytes?: Uint8Array<ArrayBuffer> | null }} [from]
   */
  setText(text, { example = '', bytes = null } = {}) {
    this.editor.load(text, bytes);
    this.example = example;
    this.fileName = '';
    this.examples.value = example;
    this.changed();
  }

  // The text or the move limit changed: the check follows at once, the
  // address too.
  changed() {
    this.findings.checkNow(this.editor.view, this.limitField.peek());
    this.followText();
  }

  // The address follows the text (and the move limit), which the page says
  // it will not draw when it is too big.
  followText() {
    clearTimeout(this.settleTimer);
    const bytes = this.bytes();
    if (bytes.length > MAX_COMMAND_BYTES) {
      this.status.say(tooBig('The text', bytes.length), { problem: true });
      return;
    }
    // An example is named at once; deflating a big text takes a while, so a
    // text goes into the address when the page is idle.
    const version = ++this.addressVersion;
    if (this.example) {
      this.updateAddress(version);
      return;
    }
    whenIdle(() => {
      this.updateAddress(version);
      if (version === this.addressVersion && this.keepsText) this.keepOwnText();
    });
  }

  // The own text in the browser's storage; <html data-kept> then holds its
  // size in bytes, for scripts and tests.
  async keepOwnText() {
    const bytes = this.bytes();
    if (bytes.length === 0 || !(await keepText(bytes))) return;
    document.documentElement.dataset.kept = String(bytes.length);
  }

  /** @param {number} version */
  async updateAddress(version) {
    if (version !== this.addressVersion) return;
    const kept = new URLSearchParams(this.keptFields);
    if (this.shownMove !== null) kept.set('move', String(this.shownMove));
    const fragment = await fragmentFor({
      bytes: this.bytes(), example: this.example, limitText: this.limitField.text(), kept,
    });
    if (version !== this.addressVersion || this.addressHeld) return;
    history.replaceState(null, '', fragment ?? location.pathname + location.search);
    this.linkNote.textContent = fragment ? LINK_WORDS : TOO_LONG_WORDS;
    this.copyLink.disabled = !fragment;
  }

  /**
   * The timeline stands at `move` (null: the run goes on from where it
   * stands): the address names it, so that a link opens at that moment.
   * @param {number | null} move
   */
  standAt(move) {
    if (move === this.shownMove) return;
    this.shownMove = move;
    this.followText();
  }

  /** @param {string} name */
  async loadExample(name) {
    this.findings.checking();
    try {
      const response = await fetch(`examples/${encodeURIComponent(name)}.txt`);
      if (!response.ok) throw new Error(`There is no example named ${name}.`);
      const bytes = new Uint8Array(await response.arrayBuffer());
      const read = textOfFile(name, bytes);
      if (read.refusal !== undefined) throw new Error(read.refusal);
      this.setText(read.text, { example: name, bytes: isOwnText(bytes, read) ? bytes : null });
    } catch (error) {
      this.status.say(/** @type {Error} */ (error).message, { problem: true });
      this.changed();
      throw error;
    }
  }

  /**
   * Takes a file's bytes into the editor.
   * @param {string} name
   * @param {Uint8Array<ArrayBuffer>} bytes
   * @returns {boolean} false when they were refused
   */
  takeFileBytes(name, bytes) {
    const read = textOfFile(name, bytes);
    if (read.refusal !== undefined) {
      this.status.say(read.refusal, { problem: true });
      return false;
    }
    this.setText(read.text, { bytes: isOwnText(bytes, read) ? bytes : null });
    // Said once the editor shows the text.
    if (!holdsCommand(this.bytes())) this.status.sayOnceShown(`${name}: ${NO_COMMAND}`, { problem: true });
    else if (read.replaced) this.status.sayOnceShown(`${name} is not UTF-8 text: the bytes that are not are shown as \ufffd, which draws the same.`);
    else this.status.sayOnceShown(`Opened ${name}.`);
    return true;
  }

  /** @param {File} file */
  async openFile(file) {
    this.addressHeld = false;
    this.keepsText = true;
    // Refused before reading: a file too big to draw is not read at all.
    if (file.size > MAX_COMMAND_BYTES) {
      this.status.say(tooBig(file.name, file.size), { problem: true });
      return;
    }
    if (this.takeFileBytes(file.name, new Uint8Array(await file.arrayBuffer()))) this.fileName = file.name;
  }

  /** @returns {string} what a file made of the text is named after: its example or file, else "zelva" */
  get name() {
    return this.example || this.fileName.replace(/\.[^.]*$/, '') || 'zelva';
  }
}

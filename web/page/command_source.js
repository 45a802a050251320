// @ts-check
// The command file the page draws, and where it comes from: the editor, an
// example, a file opened from disk, or the page's address. The check follows
// the editor's text itself (findings.js); the address follows the text once
// typing has settled for a moment, and at once when a file is taken in.

import { holdsCommand, isOwnText, MAX_COMMAND_BYTES, textOfFile, tooBig } from './command_text.js';
import { fragmentFor } from './share_link.js';
import { NO_COMMAND } from './status_line.js';
import { whenIdle } from './when_idle.js';

/** @typedef {import('./command_editor.js').CommandEditor} CommandEditor */
/** @typedef {import('./findings.js').Findings} Findings */
/** @typedef {import('./move_limit_field.js').MoveLimitField} MoveLimitField */
/** @typedef {import('./status_line.js').StatusLine} StatusLine */

// Waits after typing before the address follows the text.
const SETTLE_MS = 300;

export class CommandSource {
  /**
   * `limitField` gives the move limit the check and the address use.
   * @param {{
   *   editor: CommandEditor, examples: HTMLSelectElement, linkNote: HTMLElement, findings: Findings,
   *   limitField: MoveLimitField, status: StatusLine,
   * }} parts
   */
  constructor({ editor, examples, linkNote, findings, limitField, status }) {
    this.editor = editor;
    this.examples = examples;
    this.linkNote = linkNote;
    this.findings = findings;
    this.limitField = limitField;
    this.status = status;
    this.example = ''; // the example the text still is, if it is one
    this.fileName = ''; // the file the text was opened from, edited or not
    this.settleTimer = 0;
    this.addressVersion = 0;
    editor.addEventListener('edited', () => this.edited());
  }

  /** @returns {Uint8Array<ArrayBuffer>} the editor's text as UTF-8 */
  bytes() {
    return this.editor.utf8();
  }

  edited() {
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
    if (this.example) this.updateAddress(version);
    else whenIdle(() => this.updateAddress(version));
  }

  /** @param {number} version */
  async updateAddress(version) {
    if (version !== this.addressVersion) return;
    const fragment = await fragmentFor({ bytes: this.bytes(), example: this.example, limitText: this.limitField.text() });
    if (version !== this.addressVersion) return;
    history.replaceState(null, '', fragment ?? location.pathname + location.search);
    this.linkNote.textContent = fragment ? '' : 'The text is too long for the address: share it as a file.';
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

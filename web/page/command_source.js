// The command file the page draws, and where it comes from: the editor
// (typed text settles for a moment before the check and the address follow
// it), an example, a file opened from disk, or the page's address.

import { holdsCommand, isOwnText, MAX_COMMAND_BYTES, textOfFile, tooBig } from './command_text.js';
import { fragmentFor } from './share_link.js';
import { NO_COMMAND } from './status_line.js';
import { whenIdle } from './when_idle.js';

// Waits after typing before the check and the address follow the text.
const SETTLE_MS = 300;

export class CommandSource {
  // `editor` is a CommandEditor, whose edits come to edited(); `status` (a
  // StatusLine) tells the user; `limitField` gives the move limit the check
  // and the address use.
  constructor({ editor, examples, linkNote, findings, limitField, status }) {
    Object.assign(this, { editor, examples, linkNote, findings, limitField, status });
    editor.addEventListener('edited', () => this.edited());
    this.encoded = null;  // the editor's text as UTF-8, made once per change
    this.example = '';    // the example the text still is, if it is one
    this.settleTimer = 0;
    this.addressVersion = 0;
  }

  bytes() {
    this.encoded ??= this.editor.utf8();
    return this.encoded;
  }

  edited() {
    this.encoded = null;
    this.example = '';
    this.examples.value = '';
    this.findings.pending();
    clearTimeout(this.settleTimer);
    this.settleTimer = setTimeout(() => this.changed(), SETTLE_MS);
  }

  // Takes in a file's text; `bytes`, when given, are its UTF-8.
  setText(text, { example = '', bytes = null } = {}) {
    this.editor.load(text);
    this.encoded = bytes;
    this.example = example;
    this.examples.value = example;
    clearTimeout(this.settleTimer);
    this.changed();
  }

  // The check and the address follow the text (and the move limit).
  changed() {
    const bytes = this.bytes();
    if (bytes.length > MAX_COMMAND_BYTES) {
      this.status.say(tooBig('The text', bytes.length), { problem: true });
      this.findings.forget();
      return;
    }
    this.findings.request(bytes, this.limitField.peek());
    // An example is named at once; deflating a big text takes a while, so a
    // text goes into the address when the page is idle.
    const version = ++this.addressVersion;
    if (this.example) this.updateAddress(version);
    else whenIdle(() => this.updateAddress(version));
  }

  async updateAddress(version) {
    if (version !== this.addressVersion) return;
    const fragment = await fragmentFor({ bytes: this.bytes(), example: this.example, limitText: this.limitField.text() });
    if (version !== this.addressVersion) return;
    history.replaceState(null, '', fragment ?? location.pathname + location.search);
    this.linkNote.textContent = fragment ? '' : 'The text is too long for the address: share it as a file.';
  }

  async loadExample(name) {
    this.findings.pending();
    try {
      const response = await fetch(`examples/${encodeURIComponent(name)}.txt`);
      if (!response.ok) throw new Error(`There is no example named ${name}.`);
      const bytes = new Uint8Array(await response.arrayBuffer());
      const read = textOfFile(name, bytes);
      this.setText(read.text, { example: name, bytes: isOwnText(bytes, read) ? bytes : null });
    } catch (error) {
      this.status.say(error.message, { problem: true });
      this.changed();
      throw error;
    }
  }

  // Takes a file's bytes into the editor; false when they were refused.
  takeFileBytes(name, bytes) {
    const read = textOfFile(name, bytes);
    const { refusal, text, replaced } = read;
    if (refusal) {
      this.status.say(refusal, { problem: true });
      return false;
    }
    this.setText(text, { bytes: isOwnText(bytes, read) ? bytes : null });
    if (!holdsCommand(this.bytes())) this.status.say(`${name}: ${NO_COMMAND}`, { problem: true });
    else if (replaced) this.status.say(`${name} is not UTF-8 text: the bytes that are not are shown as \ufffd, which draws the same.`);
    else this.status.say(`Opened ${name}.`);
    return true;
  }

  async openFile(file) {
    // Refused before reading: a file too big to draw is not read at all.
    if (file.size > MAX_COMMAND_BYTES) {
      this.status.say(tooBig(file.name, file.size), { problem: true });
      return;
    }
    this.takeFileBytes(file.name, new Uint8Array(await file.arrayBuffer()));
  }
}

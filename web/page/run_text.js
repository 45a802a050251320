// @ts-check
// The text a run was started over, and the edits made since: the run's
// byte spans (the command just run) are offsets in the command file as it
// was, and the editor shows them where that text now stands.

import { ChangeSet, MapMode } from '@codemirror/state';
import { rangeOfBytes } from './byte_positions.js';

export class RunText {
  constructor() {
    /** @type {import('@codemirror/state').Text | null} */
    this.doc = null;
    /** @type {ChangeSet | null} */
    this.changes = null;
  }

  // A run starts over the editor's text as it stands in `state`.
  /** @param {import('@codemirror/state').EditorState} state */
  start(state) {
    this.doc = state.doc;
    this.changes = ChangeSet.empty(state.doc.length);
  }

  // Follows an update of the editor.
  /** @param {import('@codemirror/view').ViewUpdate} update */
  follow(update) {
    if (this.changes && update.docChanged) this.changes = this.changes.compose(update.changes);
  }

  // The run's bytes from..to (half open) as positions in the text now, or
  // null where an edit took any of them away.
  /**
   * @param {number} fromByte
   * @param {number} toByte
   * @returns {{ from: number, to: number } | null}
   */
  span(fromByte, toByte) {
    if (!this.doc || !this.changes) return null;
    const { from, to } = rangeOfBytes(this.doc, fromByte, toByte);
    const mappedFrom = this.changes.mapPos(from, 1, MapMode.TrackDel);
    const mappedTo = this.changes.mapPos(to, -1, MapMode.TrackDel);
    if (mappedFrom === null || mappedTo === null || mappedTo < mappedFrom) return null;
    return { from: mappedFrom, to: mappedTo };
  }
}

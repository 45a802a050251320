// @ts-check
// The editor's face for scripts and tests, on its host element #source, as
// a textarea would have it:
//   source.value            the text (line ends LF); set, it replaces the
//                           whole text as typing would
//   source.selectionStart   the main selection's start, as an index in
//   source.selectionEnd     the text, and its end
// A script that sets `value` sees the page follow it as it follows typing.

/**
 * @param {HTMLElement} host
 * @param {import('./command_editor.js').CommandEditor} editor
 */
export function giveTextareaFace(host, editor) {
  Object.defineProperties(host, {
    value: {
      get: () => editor.value,
      set: (text) => editor.replaceAsTyped(String(text)),
    },
    selectionStart: { get: () => editor.selection.from },
    selectionEnd: { get: () => editor.selection.to },
  });
}

// @ts-check
// The question before an example replaces the learner's own text: a modal
// <dialog>, which takes the focus, keeps it (Tab stays within, Escape
// answers no) and, answered, hands it back to the control that asked, as
// the WAI-ARIA dialog pattern has it.

export class ReplaceDialog {
  /**
   * @param {{ dialog: HTMLDialogElement, example: HTMLElement, replace: HTMLButtonElement, keep: HTMLButtonElement }} parts
   *   `example` shows the example's name
   */
  constructor({ dialog, example, replace, keep }) {
    this.dialog = dialog;
    this.example = example;
    replace.addEventListener('click', () => dialog.close('replace'));
    keep.addEventListener('click', () => dialog.close('keep'));
  }

  /**
   * Whether the learner lets the example `label` replace their text.
   * @param {string} label
   * @param {HTMLElement} asking the control the focus goes back to
   * @returns {Promise<boolean>}
   */
  ask(label, asking) {
    const { dialog } = this;
    this.example.textContent = label;
    dialog.returnValue = '';
    return new Promise((resolve) => {
      dialog.addEventListener('close', () => {
        asking.focus();
        resolve(dialog.returnValue === 'replace');
      }, { once: true });
      dialog.showModal();
    });
  }
}
